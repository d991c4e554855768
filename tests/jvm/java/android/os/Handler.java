package android.os;

/** The JVM tests' stand-in of Android's Handler: posts work to its looper's thread. */
public class Handler {
    private final Looper looper;

    public Handler(Looper looper) {
        this.looper = looper;
    }

    /** False when the looper has quit: the work will never run. */
    public final boolean post(Runnable work) {
        return looper.post(work);
    }
}
