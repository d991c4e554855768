package android.window;

/** The JVM tests' stand-in of Android's back callback (API 33). */
public interface OnBackInvokedCallback {
    void onBackInvoked();
}
