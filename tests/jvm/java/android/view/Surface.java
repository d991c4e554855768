package android.view;

/** The JVM tests' stand-in of Android's Surface: a window of this size (tests/jvm/native). */
public class Surface {
    public final int width;
    public final int height;

    public Surface(int width, int height) {
        this.width = width;
        this.height = height;
    }
}
