package org.glimmerly.game;

import java.util.ArrayList;
import java.util.List;

/** The audio class for the JVM tests: the static methods the audio device calls, recording. */
public final class GameAudio {
    public static final List<String> calls = new ArrayList<String>();
    private static int nextEffect = 1;

    private GameAudio() {}

    private static synchronized void record(String call) { calls.add(call); }

    public static boolean playMusic(String name, boolean loop) {
        record("playMusic " + name + " " + loop);
        return true;
    }

    public static void pauseMusic() { record("pauseMusic"); }

    public static void resumeMusic() { record("resumeMusic"); }

    public static void stopMusic() { record("stopMusic"); }

    public static boolean musicEnded() { return false; }

    public static void setMusicVolume(float volume) { record("setMusicVolume " + volume); }

    public static int playEffect(String name, boolean loop, float pitch, float pan, float gain) {
        record("playEffect " + name + " " + loop + " " + pitch + " " + pan + " " + gain);
        return nextEffect++;
    }

    public static void stopEffect(int id) { record("stopEffect " + id); }

    public static void stopAllEffects() { record("stopAllEffects"); }

    public static void setEffectsVolume(float volume) { record("setEffectsVolume " + volume); }

    public static void setBackground(boolean background) { record("setBackground " + background); }

    static void release() { record("release"); }
}
