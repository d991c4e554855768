package android.view;

/** The JVM tests' stand-in of Android's KeyEvent: the key codes the host names. */
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
}
