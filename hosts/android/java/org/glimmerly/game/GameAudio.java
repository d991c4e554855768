package org.glimmerly.game;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The engine's audio device on Android, called from the render thread (engine/audio/android):
 * music on a MediaPlayer (its own loop is gapless for WAV, the game's music), effects on a
 * SoundPool with rate for pitch, left and right volumes for pan and gain. Names without a leading
 * '/' are assets of the APK, opened in place (the APK stores sounds uncompressed).
 */
public final class GameAudio {
    private static final String TAG = "GameAudio";
    private static final int MAX_STREAMS = 8;
    // Effects remembered for stop and volume; SoundPool tells no one when a stream ends.
    private static final int MAX_TRACKED = 32;

    /** A requested effect: its stream once the sample is loaded. */
    private static final class Effect {
        final int sample;
        final boolean loop;
        final float rate;
        final float pan;
        final float gain;
        int stream;

        Effect(int sample, boolean loop, float rate, float pan, float gain) {
            this.sample = sample;
            this.loop = loop;
            this.rate = rate;
            this.pan = pan;
            this.gain = gain;
        }
    }

    private static AssetManager assets;
    private static MediaPlayer music;
    private static boolean musicEnded;
    private static float musicVolume = 1f;
    private static SoundPool pool;
    private static final Map<String, Integer> samples = new HashMap<String, Integer>();
    private static final Map<Integer, Boolean> loaded = new HashMap<Integer, Boolean>();
    private static final LinkedHashMap<Integer, Effect> effects = new LinkedHashMap<Integer, Effect>();
    private static int nextEffect = 1;
    private static float effectsVolume = 1f;
    private static boolean background;

    private GameAudio() {}

    /** The APK's assets; set by the activity before the game starts. */
    static void setAssets(AssetManager manager) {
        assets = manager;
    }

    /** Lets go of the player and the pool (the activity is destroyed). */
    static void release() {
        stopMusic();
        if (pool != null) pool.release();
        pool = null;
        samples.clear();
        loaded.clear();
        effects.clear();
    }

    public static boolean playMusic(String name, boolean loop) {
        stopMusic();
        MediaPlayer player = new MediaPlayer();
        try {
            player.setAudioAttributes(attributes());
            if (name.startsWith("/")) {
                player.setDataSource(name);
            } else {
                AssetFileDescriptor fd = assets.openFd(name);
                player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
                fd.close();
            }
            player.setLooping(loop);
            player.setVolume(musicVolume, musicVolume);
            player.prepare();
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "Failed to play music '" + name + "': " + e + ".");
            player.release();
            return false;
        }
        player.setOnCompletionListener(new MediaPlayer.OnCompletionListener() {
            @Override
            public void onCompletion(MediaPlayer mp) {
                if (mp == music && !mp.isLooping()) musicEnded = true;
            }
        });
        music = player;
        musicEnded = false;
        // In the background the music waits; the engine asks again after the foreground.
        if (!background) player.start();
        return true;
    }

    public static void pauseMusic() {
        if (music != null && music.isPlaying()) music.pause();
    }

    public static void resumeMusic() {
        if (music != null && !musicEnded && !background) music.start();
    }

    public static void stopMusic() {
        if (music == null) return;
        music.release();
        music = null;
        musicEnded = false;
    }

    public static boolean musicEnded() {
        return musicEnded;
    }

    public static void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) music.setVolume(volume, volume);
    }

    public static int playEffect(String name, boolean loop, float pitch, float pan, float gain) {
        if (background) return 0;
        SoundPool p = pool();
        Integer sample = samples.get(name);
        if (sample == null) {
            try {
                if (name.startsWith("/")) {
                    sample = p.load(name, 1);
                } else {
                    AssetFileDescriptor fd = assets.openFd(name);
                    sample = p.load(fd, 1);
                    fd.close();
                }
            } catch (IOException | RuntimeException e) {
                Log.w(TAG, "Failed to play sound '" + name + "': " + e + ".");
                return 0;
            }
            if (sample == 0) return 0;
            samples.put(name, sample);
        }
        // SoundPool's rates are 0.5 to 2.
        float rate = Math.max(0.5f, Math.min(2f, pitch));
        Effect effect = new Effect(sample, loop, rate, pan, gain);
        int id = nextEffect++;
        effects.put(id, effect);
        while (effects.size() > MAX_TRACKED) {
            Iterator<Integer> oldest = effects.keySet().iterator();
            oldest.next();
            oldest.remove();
        }
        if (Boolean.TRUE.equals(loaded.get(sample))) start(effect);
        return id;
    }

    public static void stopEffect(int id) {
        Effect e = effects.remove(id);
        if (e != null && e.stream != 0 && pool != null) pool.stop(e.stream);
    }

    public static void stopAllEffects() {
        if (pool != null)
            for (Effect e : effects.values())
                if (e.stream != 0) pool.stop(e.stream);
        effects.clear();
    }

    public static void setEffectsVolume(float volume) {
        effectsVolume = volume;
        if (pool == null) return;
        for (Effect e : effects.values())
            if (e.stream != 0) pool.setVolume(e.stream, left(e), right(e));
    }

    /** Everything holds while the app is away; effects come back where they were. */
    public static void setBackground(boolean away) {
        background = away;
        if (away) {
            pauseMusic();
            if (pool != null) pool.autoPause();
        } else if (pool != null) {
            pool.autoResume();
        }
    }

    static AudioAttributes attributes() {
        return new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
    }

    private static SoundPool pool() {
        if (pool != null) return pool;
        pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes()).build();
        // Samples load on their own; an effect asked for before its sample is there starts then.
        pool.setOnLoadCompleteListener(new SoundPool.OnLoadCompleteListener() {
            @Override
            public void onLoadComplete(SoundPool p, int sample, int status) {
                loaded.put(sample, status == 0);
                if (status != 0 || background) return;
                List<Effect> waiting = new ArrayList<Effect>();
                for (Effect e : effects.values())
                    if (e.sample == sample && e.stream == 0) waiting.add(e);
                for (Effect e : waiting) start(e);
            }
        });
        return pool;
    }

    private static void start(Effect e) {
        e.stream = pool.play(e.sample, left(e), right(e), 1, e.loop ? -1 : 0, e.rate);
    }

    private static float left(Effect e) {
        return effectsVolume * e.gain * (e.pan > 0 ? 1 - e.pan : 1);
    }

    private static float right(Effect e) {
        return effectsVolume * e.gain * (e.pan < 0 ? 1 + e.pan : 1);
    }
}
