package org.glimmerly.game;

import android.os.Handler;
import android.os.HandlerThread;
import android.view.Choreographer;
import android.view.KeyEvent;
import android.view.Surface;

import java.util.concurrent.CountDownLatch;

/**
 * The thread the game runs on: every call into the native library comes here, in the order the
 * activity posts them. Frames follow the display (Choreographer) while the app is in the foreground
 * and has a surface.
 */
final class RenderThread extends HandlerThread implements Choreographer.FrameCallback {
    /** Told when the game has ended (the quit button), on the render thread. */
    interface Listener {
        void onGameEnded();
    }

    private final Listener listener;
    private Handler handler;
    private long game;
    private boolean resumed;
    private boolean hasSurface;
    private boolean framePosted;
    private boolean ended;

    RenderThread(Listener listener) {
        super("GlimmerlyRender");
        this.listener = listener;
    }

    /** Starts the thread and creates the game on it; `savedPass` as GameLib.nativeCreate takes it. */
    void startGame(final Object activity, final Object assets, final String assetDir, final String filesDir,
            final String savedPass) {
        start();
        handler = new Handler(getLooper());
        handler.post(new Runnable() {
            @Override
            public void run() {
                game = GameLib.nativeCreate(activity, assets, assetDir, filesDir, savedPass);
            }
        });
    }

    /** The pass in progress for the activity's saved state, written to its file too; null when there is none. */
    String savedPass() {
        final String[] pass = {null};
        runAndWait(new Runnable() {
            @Override
            public void run() {
                pass[0] = GameLib.nativeSavedPass(game);
            }
        });
        return pass[0];
    }

    /** Runs `work` on the render thread; nothing once the game has been destroyed. */
    void post(Runnable work) {
        if (handler != null) handler.post(work);
    }

    /**
     * Runs `work` on the render thread and waits until it has run: a surface must not be used once
     * its callback has returned, and the game must hear of a pause before the system may stop the
     * process. Returns at once when the thread has ended (the game destroyed; a surface callback
     * may come after the activity's destroy): nothing is left to run it, nor anything to let go.
     */
    void runAndWait(final Runnable work) {
        if (handler == null) return;
        final CountDownLatch done = new CountDownLatch(1);
        boolean posted = handler.post(new Runnable() {
            @Override
            public void run() {
                try {
                    work.run();
                } finally {
                    done.countDown();
                }
            }
        });
        if (!posted) return;
        boolean interrupted = false;
        while (true) {
            try {
                done.await();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    void surfaceCreated(final Surface surface) {
        runAndWait(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeSurfaceCreated(game, surface);
                hasSurface = true;
                scheduleFrame();
            }
        });
    }

    void insets(final int left, final int top, final int right, final int bottom) {
        post(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeInsets(game, left, top, right, bottom);
            }
        });
    }

    void audioFocus(final boolean gained) {
        post(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeAudioFocus(game, gained);
            }
        });
    }

    void trimMemory() {
        post(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeTrimMemory(game);
            }
        });
    }

    void surfaceChanged(final int width, final int height) {
        runAndWait(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeSurfaceChanged(game, width, height);
            }
        });
    }

    void surfaceDestroyed() {
        runAndWait(new Runnable() {
            @Override
            public void run() {
                hasSurface = false;
                GameLib.nativeSurfaceDestroyed(game);
            }
        });
    }

    void pauseGame() {
        runAndWait(new Runnable() {
            @Override
            public void run() {
                resumed = false;
                GameLib.nativePause(game);
            }
        });
    }

    void resumeGame() {
        post(new Runnable() {
            @Override
            public void run() {
                resumed = true;
                GameLib.nativeResume(game);
                scheduleFrame();
            }
        });
    }

    /** A motion event's changed pointers; see GameLib.nativeTouch. */
    void touch(final int phase, final int[] ids, final float[] xs, final float[] ys) {
        post(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeTouch(game, phase, ids, xs, ys);
            }
        });
    }

    /** The photo save's result for the game: null when the copy is complete, else why it failed. */
    void photoSaved(final String failure) {
        post(new Runnable() {
            @Override
            public void run() {
                GameLib.nativePhotoSaved(game, failure);
            }
        });
    }

    /** Back, pressed and released: the game asks before it leaves. */
    void back() {
        key(KeyEvent.KEYCODE_BACK, true);
        key(KeyEvent.KEYCODE_BACK, false);
    }

    void key(final int keyCode, final boolean pressed) {
        post(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeKey(game, keyCode, pressed);
            }
        });
    }

    /** Ends the game and then the thread: what was posted before runs first; nothing posted after runs. */
    void destroyGame() {
        runAndWait(new Runnable() {
            @Override
            public void run() {
                GameLib.nativeDestroy(game);
                game = 0;
                GameAudio.release();
            }
        });
        quitSafely();
    }

    private void scheduleFrame() {
        if (framePosted || !resumed || !hasSurface || ended || game == 0) return;
        framePosted = true;
        Choreographer.getInstance().postFrameCallback(this);
    }

    @Override
    public void doFrame(long frameTimeNanos) {
        framePosted = false;
        if (!resumed || !hasSurface || ended || game == 0) return;
        if (!GameLib.nativeFrame(game, frameTimeNanos)) {
            ended = true;
            listener.onGameEnded();
            return;
        }
        scheduleFrame();
    }
}
