package org.glimmerly.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The host activity for the JVM tests: a plain class with the static methods the game calls,
 * each recording its call. `throwFrom` names a method that throws instead, once.
 */
public class AppActivity {
    /** One call: the method, its JNI signature, its arguments and the thread it came on. */
    public static final class Call {
        public final String method;
        public final String signature;
        public final List<String> args;
        public final String thread;

        Call(String method, String signature, List<String> args) {
            this.method = method;
            this.signature = signature;
            this.args = args;
            this.thread = Thread.currentThread().getName();
        }

        @Override
        public String toString() {
            return method + signature + args;
        }
    }

    public static final List<Call> calls = new ArrayList<Call>();
    public static volatile String throwFrom = null;

    private static synchronized void record(String method, String signature, String... args) {
        List<String> list = new ArrayList<String>();
        for (String a : args) list.add(a);
        calls.add(new Call(method, signature, list));
        if (method.equals(throwFrom)) {
            throwFrom = null;
            throw new IllegalStateException("the test's " + method + " refuses");
        }
    }

    public static void showAd() { record("showAd", "()V"); }

    public static void hideAd() { record("hideAd", "()V"); }

    public static void loadAdmob() { record("loadAdmob", "()V"); }

    public static void showMoreApps(String link) { record("showMoreApps", "(Ljava/lang/String;)V", link); }

    public static void SaveImageAndroidJNI() { record("SaveImageAndroidJNI", "()V"); }

    public static void ShareImageJNI() { record("ShareImageJNI", "()V"); }

    public static void showMessage(String message, String title) {
        record("showMessage", "(Ljava/lang/String;Ljava/lang/String;)V", message, title);
    }
}
