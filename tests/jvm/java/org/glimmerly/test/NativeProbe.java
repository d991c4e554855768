package org.glimmerly.test;

/** What the test reads of the running engine and of the native stand-ins (tests/jvm/native/probe.cpp). */
final class NativeProbe {
    private NativeProbe() {}

    /** The engine's events named `name`, one JSON object a line. */
    static native String events(String name);

    /** The running scene as JSON. */
    static native String dump();

    static native double gameTime();

    /** The current surface's pixels, RGBA, bottom row first. */
    static native int[] pixels(int width, int height);

    /** The lines written to the Android log. */
    static native String[] logLines();

    /** The length of an APK asset read through the asset manager; -1 when it cannot be read. */
    static native long assetLength(String name);

    /** The asset names the stand-in asset manager opened, in order. */
    static native String[] assetsOpened();

    /** The names the stand-in asset manager was asked for, found or not, in order. */
    static native String[] assetsAsked();

    /** The length of the file at `path` as the engine's file reader reads it; -1 when it refuses. */
    static native long readFile(String path);

    /** A call through the engine's host bridge, here or on a new native thread; true when one was made. */
    static native boolean callHost(String cls, String name, String signature, String[] args, boolean onNewThread);

    /** Native windows taken and not yet given back. */
    /** A message box shown through the engine's host bridge, as a screen shows one. */
    static native void messageBox(String message, String title);

    static native int liveWindows();

    /** Bytes of the textures nothing but the texture cache holds. */
    static native long unusedTextureBytes();
}
