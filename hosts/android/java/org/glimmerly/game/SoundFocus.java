package org.glimmerly.game;

import android.content.Context;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;

/**
 * The game's hold on the sound (audio focus): asked for while the activity is in front, given up
 * when it leaves. When another app takes the sound the game is told, and its music waits until
 * the sound comes back; a request the system refuses (an app not in front from API 35) is a loss.
 * A loss the system may duck over (a navigation voice) changes nothing: the system lowers the music.
 */
final class SoundFocus implements AudioManager.OnAudioFocusChangeListener {
    /** Told on the UI thread whether the game has the sound. */
    interface Listener {
        void onSoundFocus(boolean gained);
    }

    private final AudioManager manager;
    private final Listener listener;
    private AudioFocusRequest request;

    SoundFocus(Context context, Listener listener) {
        this.manager = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
        this.listener = listener;
    }

    @SuppressWarnings("deprecation")
    void request() {
        if (manager == null) return;
        int result;
        if (Build.VERSION.SDK_INT >= 26) {
            if (request == null)
                request = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                        .setAudioAttributes(GameAudio.attributes())
                        .setOnAudioFocusChangeListener(this)
                        .build();
            result = manager.requestAudioFocus(request);
        } else {
            result = manager.requestAudioFocus(this, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        }
        listener.onSoundFocus(result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED);
    }

    @SuppressWarnings("deprecation")
    void abandon() {
        if (manager == null) return;
        if (Build.VERSION.SDK_INT >= 26) {
            if (request != null) manager.abandonAudioFocusRequest(request);
        } else {
            manager.abandonAudioFocus(this);
        }
    }

    @Override
    public void onAudioFocusChange(int change) {
        if (change == AudioManager.AUDIOFOCUS_GAIN) listener.onSoundFocus(true);
        else if (change == AudioManager.AUDIOFOCUS_LOSS || change == AudioManager.AUDIOFOCUS_LOSS_TRANSIENT)
            listener.onSoundFocus(false);
    }
}
