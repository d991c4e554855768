package org.glimmerly.game;

/**
 * The native library's entry points. A game is a handle from nativeCreate to nativeDestroy; every
 * call but nativeCreate comes on the render thread, in the activity's order.
 */
public final class GameLib {
    static {
        System.loadLibrary("glimmerly");
    }

    /** Phases of nativeTouch. */
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    private GameLib() {}

    /**
     * Starts the game (the start hook runs now): `activity` is the host activity, `assetManager`
     * its android.content.res.AssetManager, `assetDir` the folder the APK's assets appear in to
     * the engine, `filesDir` the game's writable folder, `savedPass` the pass of the activity's
     * saved state when Android made the activity again (null on a fresh start): the game comes
     * back to her screen with it. 0 when the game cannot start.
     */
    public static native long nativeCreate(Object activity, Object assetManager, String assetDir, String filesDir,
            String savedPass);

    /** The activity's surface (an android.view.Surface) is there; the first one starts the engine. */
    public static native void nativeSurfaceCreated(long game, Object surface);

    /** The surface's size, first and after every change: the game is fitted to it. */
    public static native void nativeSurfaceChanged(long game, int width, int height);

    /** What the system bars and the display cutout cover of each edge of the surface, in its pixels. */
    public static native void nativeInsets(long game, int left, int top, int right, int bottom);

    /** The surface is going; it is no longer used when this returns. */
    public static native void nativeSurfaceDestroyed(long game);

    /** One frame at the display's frame time; false once the game has ended. */
    public static native boolean nativeFrame(long game, long frameTimeNanos);

    /** A motion event's changed pointers (Android's pointer ids), in window pixels. */
    public static native void nativeTouch(long game, int phase, int[] ids, float[] xs, float[] ys);

    /** A key press or release by Android's key code. */
    public static native void nativeKey(long game, int keyCode, boolean pressed);

    public static native void nativePause(long game);

    public static native void nativeResume(long game);

    /** Another app took the sound (false) or gave it back (true). */
    public static native void nativeAudioFocus(long game, boolean gained);

    /** The pass in progress for the activity's saved state (written to its file too); null before one has begun. */
    public static native String nativeSavedPass(long game);

    /** The system is short of memory: the pictures nothing holds are let go. */
    public static native void nativeTrimMemory(long game);

    /**
     * The result of the photo save the game asked for (SaveImageAndroidJNI): null when the copy is
     * complete, else why it failed, in words for a grown-up. The game's message waits for it.
     */
    public static native void nativePhotoSaved(long game, String failure);

    /** The game ends; the handle is gone. */
    public static native void nativeDestroy(long game);
}
