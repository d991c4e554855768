package org.glimmerly.game;

import android.view.Choreographer;
import android.view.Surface;

/**
 * The host's own RenderThread and GameBack (hosts/android/java), driven as AppActivity drives
 * them, over the JVM tests' stand-ins of Android's looper and Choreographer: every native call
 * goes through the real thread's posting and waiting.
 */
public final class ActivityThread {
    private final RenderThread render = new RenderThread(new RenderThread.Listener() {
        @Override
        public void onGameEnded() {}
    });

    /** The activity's create; `savedPass` what its saved state holds when it is made again, else null. */
    public ActivityThread(Object activity, Object assets, String assetDir, String filesDir, String savedPass) {
        render.startGame(activity, assets, assetDir, filesDir, savedPass);
    }

    /** What the activity's onSaveInstanceState keeps. */
    public String saveState() { return render.savedPass(); }

    public void touch(int phase, float x, float y) {
        render.touch(phase, new int[] {0}, new float[] {x}, new float[] {y});
    }

    public void surfaceCreated(Surface surface) { render.surfaceCreated(surface); }

    public void surfaceChanged(int width, int height) { render.surfaceChanged(width, height); }

    public void surfaceDestroyed() { render.surfaceDestroyed(); }

    public void resume() { render.resumeGame(); }

    public void pause() { render.pauseGame(); }

    public void destroy() { render.destroyGame(); }

    /** The back dispatcher's callback invoked, as Android 13 and later invoke it. */
    public void backInvoked() { new GameBack(render).onBackInvoked(); }

    /** Keeps the render thread busy for `millis` from now, without waiting for it. */
    public void busy(final long millis) {
        render.post(new Runnable() {
            @Override
            public void run() {
                try {
                    Thread.sleep(millis);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
            }
        });
    }

    /** `count` display frames `stepNanos` apart from `fromNanos`; the render thread's frame callbacks run. */
    public void frames(final long fromNanos, final int count, final long stepNanos) {
        render.runAndWait(new Runnable() {
            @Override
            public void run() {
                for (int i = 1; i <= count; i++) Choreographer.tick(fromNanos + i * stepNanos);
            }
        });
    }
}
