package android.os;

import java.util.concurrent.LinkedBlockingQueue;

/**
 * The JVM tests' stand-in of Android's Looper: a queue of work that its thread runs in order
 * until it is told to quit; work already queued then still runs, work posted after is refused.
 */
public final class Looper {
    private static final Runnable QUIT = new Runnable() {
        @Override
        public void run() {}
    };

    private final LinkedBlockingQueue<Runnable> queue = new LinkedBlockingQueue<Runnable>();
    private boolean quitting;

    synchronized boolean post(Runnable work) {
        if (quitting) return false;
        queue.add(work);
        return true;
    }

    synchronized void quitSafely() {
        if (quitting) return;
        quitting = true;
        queue.add(QUIT);
    }

    void loop() {
        try {
            for (Runnable work; (work = queue.take()) != QUIT; ) work.run();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
