package android.view;

import java.util.ArrayList;
import java.util.List;

/**
 * The JVM tests' stand-in of Android's Choreographer: one a thread; the frame callbacks posted on
 * a thread run when the test calls tick on that thread, with the frame time it gives.
 */
public final class Choreographer {
    public interface FrameCallback {
        void doFrame(long frameTimeNanos);
    }

    private static final ThreadLocal<Choreographer> perThread = new ThreadLocal<Choreographer>() {
        @Override
        protected Choreographer initialValue() {
            return new Choreographer();
        }
    };

    private List<FrameCallback> callbacks = new ArrayList<FrameCallback>();

    public static Choreographer getInstance() {
        return perThread.get();
    }

    public void postFrameCallback(FrameCallback callback) {
        callbacks.add(callback);
    }

    /** Runs the callbacks posted on this thread until now, at `frameTimeNanos`. */
    public static void tick(long frameTimeNanos) {
        Choreographer c = getInstance();
        List<FrameCallback> due = c.callbacks;
        c.callbacks = new ArrayList<FrameCallback>();
        for (FrameCallback f : due) f.doFrame(frameTimeNanos);
    }
}
