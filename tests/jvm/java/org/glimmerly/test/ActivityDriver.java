package org.glimmerly.test;

import org.glimmerly.game.AppActivity;
import org.glimmerly.game.GameAudio;
import org.glimmerly.game.GameLib;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Drives the game's native library as the Android activity does, on one render thread: created,
 * surface created and changed, frames at 60 a second, touches, Back, pause, resume, a lost and
 * recreated surface, destroy. Plays from the title to girl selection and the spa, and checks
 * every host call on the Java side. Exits 1 when a check fails.
 */
public final class ActivityDriver {
    static final int W = 768;
    static final int H = 1024;
    static final long FRAME_NANOS = 16666667L;
    static final String STORE_LINK = "https://play.google.com/store/apps/developer?id=Glimmerly";
    static final int KEYCODE_BACK = 4;

    static int failures = 0;
    static long clock = 5000000000L;
    static long game;

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok - " : "FAIL - ") + what);
        if (!ok) failures++;
    }

    static void frames(double seconds) {
        long n = Math.round(seconds * 60);
        for (long i = 0; i < n; i++) {
            clock += FRAME_NANOS;
            if (!GameLib.nativeFrame(game, clock)) throw new AssertionError("the game ended");
        }
    }

    /** A touch of one finger at a point of the 768 x 1024 design grid (the window is that size). */
    static void touch(int phase, int pointerId, float x, float y) {
        GameLib.nativeTouch(game, phase, new int[] {pointerId}, new float[] {x}, new float[] {H - y});
    }

    static void tap(float x, float y) {
        touch(GameLib.TOUCH_BEGAN, 0, x, y);
        frames(1.0 / 60);
        touch(GameLib.TOUCH_ENDED, 0, x, y);
        frames(1.0 / 60);
    }

    static void back() {
        GameLib.nativeKey(game, KEYCODE_BACK, true);
        GameLib.nativeKey(game, KEYCODE_BACK, false);
        frames(1.0 / 60);
    }

    static boolean showing(String layerClass) {
        return NativeProbe.dump().contains("\"class\":\"" + layerClass + "\"");
    }

    /** Waits up to two seconds for a line in the Android log (the host forwards it from a thread). */
    static boolean logged(String line) throws InterruptedException {
        for (int i = 0; i < 200; i++) {
            for (String l : NativeProbe.logLines())
                if (l.equals(line)) return true;
            Thread.sleep(10);
        }
        return false;
    }

    static List<String> hostCalls() {
        List<String> out = new ArrayList<String>();
        synchronized (AppActivity.class) {
            for (AppActivity.Call c : AppActivity.calls) out.add(c.toString());
        }
        return out;
    }

    static int count(List<String> list, String item) {
        int n = 0;
        for (String s : list)
            if (s.equals(item)) n++;
        return n;
    }

    static boolean isBlank(int[] pixels) {
        for (int p : pixels)
            if (p != pixels[0]) return false;
        return true;
    }

    public static void main(String[] args) throws Exception {
        String assets = args[0];
        String files = args[1];
        Thread.currentThread().setName("render");

        // Created.
        game = GameLib.nativeCreate(new AppActivity(), new TestAssetManager(assets), args.length > 2 ? args[2] : assets,
                files);
        check(game != 0, "the activity's create starts the game");
        check(NativeProbe.assetLength("char1.png") == new java.io.File(assets, "char1.png").length()
                        && NativeProbe.assetLength("no-such.png") == -1 && NativeProbe.assetLength("../char1.png") == -1,
                "the APK's assets are read whole through the asset manager; a missing or escaping name is not found");
        check(logged("3 main: glimmerlyStartHook"), "the start hook writes its line to the Android log: debug, tag main");

        // Surface created and changed: the engine starts with the window's size; the title runs.
        GameLib.nativeSurfaceCreated(game, new TestSurface(W, H));
        GameLib.nativeSurfaceChanged(game, W, H);
        check(NativeProbe.liveWindows() == 1, "the platform holds the one window it was given");
        frames(2.5);
        check(showing("Splash"), "the title screen is showing");
        int[] title = NativeProbe.pixels(W, H);
        check(title != null && !isBlank(title), "the title is drawn into the window");
        check(GameAudio.calls.contains("playMusic mainmusic.wav true"),
                "the music plays from the APK's assets by its asset name, looped: " + GameAudio.calls);

        // The store button: the host method throws; the exception is logged and the game goes on.
        AppActivity.throwFrom = "showMoreApps";
        tap(720, 970);
        check(logged("3 engine: Failed to call host method 'org/glimmerly/game/AppActivity.showMoreApps(Ljava/lang/String;)V': "
                        + "java.lang.IllegalStateException: the test's showMoreApps refuses."),
                "a Java exception in a host method is cleared and logged");
        double before = NativeProbe.gameTime();
        frames(0.5);
        check(NativeProbe.gameTime() > before + 0.45, "the game goes on after the exception");
        tap(720, 970);
        frames(0.5);

        // Play: girl selection.
        tap(261, 125);
        frames(3.0);
        check(showing("LevelSelect"), "play leads to girl selection");

        // A finger that the system cancels chooses nothing; the first girl then leads to the spa.
        touch(GameLib.TOUCH_BEGAN, 0, 225, 400);
        frames(1.0 / 60);
        GameLib.nativeTouch(game, GameLib.TOUCH_CANCELLED, new int[0], new float[0], new float[0]);
        frames(1.0);
        check(showing("LevelSelect"), "a cancelled touch chooses no girl");
        tap(225, 400);
        frames(3.0);
        check(showing("Spa"), "the first girl leads to the spa");

        // Lost and recreated surface: the next frame shown equals the one before the loss.
        int[] beforeLoss = NativeProbe.pixels(W, H);
        double timeBeforeLoss = NativeProbe.gameTime();
        GameLib.nativeSurfaceDestroyed(game);
        check(NativeProbe.liveWindows() == 0, "the lost window is given back");
        GameLib.nativeSurfaceCreated(game, new TestSurface(W, H));
        GameLib.nativeSurfaceChanged(game, W, H);
        int[] afterLoss = NativeProbe.pixels(W, H);
        check(Arrays.equals(beforeLoss, afterLoss) && !isBlank(afterLoss),
                "a new window shows the frame the lost one showed, every texture and render target kept");
        check(NativeProbe.gameTime() == timeBeforeLoss, "no game time passes over a new window");
        frames(0.5);

        // Pause: the background stops the music and the clock; resume goes on.
        int audioMark = GameAudio.calls.size();
        GameLib.nativePause(game);
        List<String> paused = new ArrayList<String>(GameAudio.calls.subList(audioMark, GameAudio.calls.size()));
        check(paused.contains("pauseMusic") && paused.contains("setBackground true"),
                "the background pauses the music and holds every sound: " + paused);
        check(NativeProbe.events("runner").contains("\"op\":\"stopAnimation\""), "the background stops the frame loop");
        double pausedAt = NativeProbe.gameTime();
        frames(1.0);
        check(NativeProbe.gameTime() == pausedAt, "the clock stands still in the background");
        audioMark = GameAudio.calls.size();
        GameLib.nativeResume(game);
        List<String> resumed = new ArrayList<String>(GameAudio.calls.subList(audioMark, GameAudio.calls.size()));
        // The game's rule: music that is not playing (the background paused it) starts again.
        check(resumed.indexOf("setBackground false") == 0 && resumed.contains("playMusic mainmusic.wav true"),
                "the foreground gives the sound back and the game plays its music again: " + resumed);
        frames(0.5);
        check(Math.abs(NativeProbe.gameTime() - pausedAt - 0.5) < 1e-6, "the clock goes on in the foreground");

        // Back on the spa asks the home question.
        back();
        frames(1.0);
        check(showing("RingAlert"), "the Back key asks the home question on the spa");

        // The bridge's look-ups: a missing method or class is a failed look-up and one log line; a
        // native thread is attached to make its call; arguments arrive as Java strings, whole.
        int logMark = NativeProbe.logLines().length;
        final String activity = "org/glimmerly/game/AppActivity";
        check(!NativeProbe.callHost(activity, "noSuchMethod", "()V", new String[0], false),
                "a missing method is a failed look-up");
        check(!NativeProbe.callHost("org/glimmerly/game/NoSuchActivity", "showAd", "()V", new String[0], false),
                "a missing class is a failed look-up");
        check(logged("3 engine: Failed to find host method 'org/glimmerly/game/AppActivity.noSuchMethod()V': "
                        + "the host has no such method.")
                        && logged("3 engine: Failed to find host method 'org/glimmerly/game/NoSuchActivity.showAd()V': "
                        + "the host has no such method.")
                        && NativeProbe.logLines().length == logMark + 2,
                "each failed look-up logs one line");
        int callMark = AppActivity.calls.size();
        String text = "caf\u00e9 \ud83d\udc96 \u0000end";
        check(NativeProbe.callHost(activity, "showMoreApps", "(Ljava/lang/String;)V", new String[] {text}, true)
                        && AppActivity.calls.size() == callMark + 1,
                "a call from a native thread is attached and made");
        AppActivity.Call fromThread = AppActivity.calls.get(callMark);
        check(fromThread.args.get(0).equals(text) && !fromThread.thread.equals("render"),
                "its string argument arrives whole, on the calling thread");
        AppActivity.calls.remove(callMark);

        // Every host call the game made, in order, each on the render thread.
        List<String> calls = hostCalls();
        System.out.println("host calls: " + calls);
        List<String> expected = new ArrayList<String>();
        expected.add("hideAd()V[]");
        expected.add("showMoreApps(Ljava/lang/String;)V[" + STORE_LINK + "]");
        expected.add("showMoreApps(Ljava/lang/String;)V[" + STORE_LINK + "]");
        expected.add("showAd()V[]");
        expected.add("loadAdmob()V[]");
        check(calls.equals(expected), "the title hides the banner, the store button gives the store link (twice), "
                + "girl selection shows the banner and loads the next advertisement; nothing else");
        boolean effect = false;
        for (String c : GameAudio.calls) effect |= c.matches("playEffect [a-z_]+\\.(mp3|wav) false 1\\.0 0\\.0 1\\.0");
        check(effect, "button sounds reach the Java side by asset name, no loop, pitch 1, pan 0, gain 1");
        boolean onRender = true;
        for (AppActivity.Call c : AppActivity.calls) onRender &= c.thread.equals("render");
        check(onRender, "every host call comes on the render thread");

        // Destroy: the game ends and gives everything back.
        GameLib.nativeDestroy(game);
        check(NativeProbe.liveWindows() == 0, "destroy gives the window back");
        check(GameAudio.calls.get(GameAudio.calls.size() - 1).equals("stopMusic"), "destroy stops the music");

        System.out.println(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
