package android.os;

/** The JVM tests' stand-in of Android's HandlerThread: a thread running its looper's work. */
public class HandlerThread extends Thread {
    private final Looper looper = new Looper();

    public HandlerThread(String name) {
        super(name);
    }

    @Override
    public void run() {
        looper.loop();
    }

    public Looper getLooper() {
        return looper;
    }

    public boolean quitSafely() {
        looper.quitSafely();
        return true;
    }
}
