package org.glimmerly.test;

import android.view.Surface;

import org.glimmerly.game.ActivityThread;
import org.glimmerly.game.AppActivity;
import org.glimmerly.game.GameAudio;
import org.glimmerly.game.GameLib;

import java.awt.image.BufferedImage;
import java.io.File;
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
        frames(seconds, FRAME_NANOS);
    }

    /** Frames `stepNanos` apart for `seconds` of game time. */
    static void frames(double seconds, long stepNanos) {
        long n = Math.round(seconds * 1e9 / stepNanos);
        for (long i = 0; i < n; i++) {
            clock += stepNanos;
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

    static final String SAVED = "Photo saved to File manager.";
    static final String TITLE = "Glimmerly by Tumblewick Studio";

    /** The messages the Java side was given to show since call number `from`. */
    static List<String> messagesSince(int from) {
        List<String> out = new ArrayList<String>();
        synchronized (AppActivity.class) {
            for (AppActivity.Call c : AppActivity.calls.subList(from, AppActivity.calls.size()))
                if (c.method.equals("showMessage")) out.add(c.args.get(0) + " | " + c.args.get(1));
        }
        return out;
    }

    /** The host's save asked for, as the last screen asks it; the mark of the calls before it. */
    static int askSave() {
        int mark = AppActivity.calls.size();
        NativeProbe.callHost("org/glimmerly/game/AppActivity", "SaveImageAndroidJNI", "()V", new String[0], false);
        return mark;
    }

    /**
     * The photo's save as the last screen makes it: the host's save, then at once the "saved"
     * message. The Java side copies off the render thread and reports its result; only then is
     * anything said, and a failure is said once, in place of "saved".
     */
    static void photoSaving() {
        String failure = "The photo could not be saved in Pictures/Glimmerly: the storage is full.";
        int mark = askSave();
        NativeProbe.messageBox(SAVED, TITLE);
        frames(0.5);
        check(messagesSince(mark).isEmpty(), "\"saved\" is not said before the Java side reports the copy: "
                + messagesSince(mark));
        GameLib.nativePhotoSaved(game, null);
        frames(0.1);
        check(messagesSince(mark).equals(Arrays.asList(SAVED + " | " + TITLE)),
                "once the copy is reported complete, \"saved\" is said once: " + messagesSince(mark));

        mark = askSave();
        NativeProbe.messageBox(SAVED, TITLE);
        GameLib.nativePhotoSaved(game, failure);
        frames(0.1);
        check(messagesSince(mark).equals(Arrays.asList(failure + " | " + TITLE)),
                "a failed copy is said once, in place of \"saved\": " + messagesSince(mark));

        // A failure reported with no message waiting (the game said something else) is said at once.
        mark = askSave();
        GameLib.nativePhotoSaved(game, failure);
        NativeProbe.messageBox("Other words.", TITLE);
        check(messagesSince(mark).equals(Arrays.asList(failure + " | Glimmerly", "Other words. | " + TITLE)),
                "a failure reported alone is said once; other messages pass: " + messagesSince(mark));

        // Two saves at once (two quick presses, a save and a share): told once, after the last result.
        mark = askSave();
        NativeProbe.messageBox(SAVED, TITLE);
        askSave();
        NativeProbe.messageBox(SAVED, TITLE);
        GameLib.nativePhotoSaved(game, null);
        frames(0.1);
        check(messagesSince(mark).isEmpty(), "of two saves at once, nothing is said before the second result");
        GameLib.nativePhotoSaved(game, null);
        frames(0.1);
        check(messagesSince(mark).equals(Arrays.asList(SAVED + " | " + TITLE)),
                "two saves at once are told once: " + messagesSince(mark));
        mark = askSave();
        NativeProbe.messageBox(SAVED, TITLE);
        askSave();
        NativeProbe.messageBox(SAVED, TITLE);
        GameLib.nativePhotoSaved(game, null);
        GameLib.nativePhotoSaved(game, failure);
        check(messagesSince(mark).equals(Arrays.asList(failure + " | " + TITLE)),
                "two saves at once, the second failed: its failure is told once, in place of \"saved\": "
                        + messagesSince(mark));

        // A result with no save asked for says nothing.
        mark = AppActivity.calls.size();
        GameLib.nativePhotoSaved(game, failure);
        check(messagesSince(mark).isEmpty(), "a result with no save asked for says nothing");
        check(AppActivity.calls.get(AppActivity.calls.size() - 1).thread.equals("render"),
                "the save's messages come on the render thread");
    }

    /** The frame of a window of w x h (glReadPixels' RGBA ints, bottom row first) as a PNG, for eyes. */
    static void shot(int[] pixels, int w, int h, File file) throws java.io.IOException {
        BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                int p = pixels[(h - 1 - y) * w + x];
                image.setRGB(x, y, (p & 0xff) << 16 | (p & 0xff00) | (p >> 16 & 0xff));
            }
        javax.imageio.ImageIO.write(image, "png", file);
    }

    /** The mean red, green and blue of a rectangle of a w-wide frame (x, y from the bottom-left). */
    static double[] mean(int[] pixels, int w, int x0, int y0, int rw, int rh) {
        double[] sum = new double[3];
        for (int y = y0; y < y0 + rh; y++)
            for (int x = x0; x < x0 + rw; x++) {
                int p = pixels[y * w + x];
                sum[0] += p & 0xff;
                sum[1] += p >> 8 & 0xff;
                sum[2] += p >> 16 & 0xff;
            }
        for (int i = 0; i < 3; i++) sum[i] /= (double) rw * rh;
        return sum;
    }

    static boolean near(double[] a, double[] b, double by) {
        for (int i = 0; i < 3; i++)
            if (Math.abs(a[i] - b[i]) > by) return false;
        return true;
    }

    /**
     * A window of any size: the game's box is the first window's (1080 x 1920), and every later
     * window (a new surface of another size, with or without bars and a cutout) shows it whole,
     * fitted, unstretched and centred in what the insets leave, black around it; a tap on the play
     * button where it is drawn presses it.
     */
    static void anyWindowSize(String assets, String assetRoot, String files, File shots) throws Exception {
        final int bw = 1080, bh = 1920;
        int[][] sizes = {{768, 512, 0, 0, 0, 0}, {1024, 768, 0, 0, 0, 0}, {1080, 2340, 0, 120, 0, 90}};
        for (int[] size : sizes) {
            int w = size[0], h = size[1];
            String name = w + "x" + h + (size[3] > 0 ? " under bars" : "");
            game = GameLib.nativeCreate(new AppActivity(), new TestAssetManager(assets), assetRoot, files, null);
            GameLib.nativeSurfaceCreated(game, new Surface(bw, bh));
            GameLib.nativeSurfaceChanged(game, bw, bh);
            // The title drops in, in tenths of a second: few frames of this size.
            frames(2.5, FRAME_NANOS * 6);
            int[] first = NativeProbe.pixels(bw, bh);
            GameLib.nativeSurfaceDestroyed(game);
            GameLib.nativeSurfaceCreated(game, new Surface(w, h));
            GameLib.nativeSurfaceChanged(game, w, h);
            GameLib.nativeInsets(game, size[2], size[3], size[4], size[5]);
            int[] now = NativeProbe.pixels(w, h);
            shot(now, w, h, new File(shots, "title-" + w + "x" + h + ".png"));
            // Where the box lands: the largest unstretched fit in the window less its insets.
            int aw = w - size[2] - size[4], ah = h - size[3] - size[5];
            double scale = Math.min((double) aw / bw, (double) ah / bh);
            int fw = (int) Math.round(bw * scale), fh = (int) Math.round(bh * scale);
            int fx = size[2] + (aw - fw) / 2, fy = size[5] + (ah - fh) / 2;
            boolean blackAround = true;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    if ((x < fx - 1 || x > fx + fw || y < fy - 1 || y > fy + fh) && (now[y * w + x] & 0xffffff) != 0)
                        blackAround = false;
            check(blackAround, name + ": black around the fitted game");
            // Each quarter of the fitted title looks as that quarter did in the first window.
            boolean same = true;
            for (int q = 0; q < 4; q++) {
                int qx = q % 2, qy = q / 2;
                double[] was = mean(first, bw, qx * bw / 2, qy * bh / 2, bw / 2, bh / 2);
                double[] is = mean(now, w, fx + qx * fw / 2 + 1, fy + qy * fh / 2 + 1, fw / 2 - 2, fh / 2 - 2);
                same &= near(was, is, 6);
            }
            check(same, name + ": the whole title is shown, each quarter as in the first window");
            // The play button, where the fit draws it (its centre at grid point 261, 125 from the bottom).
            float px = (float) (fx + 261.0 / 768 * fw), py = (float) (h - (fy + 125.0 / 1024 * fh));
            GameLib.nativeTouch(game, GameLib.TOUCH_BEGAN, new int[] {0}, new float[] {px}, new float[] {py});
            frames(1.0 / 60);
            GameLib.nativeTouch(game, GameLib.TOUCH_ENDED, new int[] {0}, new float[] {px}, new float[] {py});
            frames(0.2);
            check(showing("ParticleSystem"), name + ": a tap on the play button where it is drawn sets off the fireworks");
            GameLib.nativeSurfaceDestroyed(game);
            GameLib.nativeDestroy(game);
        }
    }

    /** An activity created, its W x H surface made and resumed, through the host's render thread. */
    static ActivityThread startActivity(String assets, String assetRoot, String files, String savedPass) {
        ActivityThread a = new ActivityThread(new AppActivity(), new TestAssetManager(assets), assetRoot, files, savedPass);
        a.surfaceCreated(new Surface(W, H));
        a.surfaceChanged(W, H);
        a.resume();
        return a;
    }

    /** `seconds` of display frames through the host's render thread, 15 a second (a display that cannot keep up). */
    static void play(ActivityThread a, double seconds) {
        int n = (int) Math.max(1, Math.round(seconds * 15));
        a.frames(clock, n, 4 * FRAME_NANOS);
        clock += n * 4 * FRAME_NANOS;
    }

    /** A tap at a point of the design grid (the window is W x H) through the host's render thread. */
    static void tap(ActivityThread a, float x, float y) {
        a.touch(GameLib.TOUCH_BEGAN, x, H - y);
        play(a, 1.0 / 60);
        a.touch(GameLib.TOUCH_ENDED, x, H - y);
        play(a, 1.0 / 60);
    }

    /** From the title through the spa to makeup, and the second lipstick on: a pass of her own. Its saved state. */
    static String toMakeup(ActivityThread a) {
        play(a, 2.5);
        tap(a, 261, 125);
        play(a, 3.0);
        tap(a, 225, 400);
        play(a, 3.0);
        tap(a, 720, 910);
        play(a, 1.5);
        tap(a, 185, 67);
        play(a, 0.5);
        tap(a, 705, 525);
        play(a, 0.5);
        check(showing("Makeup"), "she is on makeup");
        String kept = a.saveState();
        check(kept != null && kept.matches("(?s).*\"screen\": \"makeup\".*\"indexLips\": 2,.*"),
                "the activity's saved state holds her pass, the second lipstick on makeup: " + kept);
        return kept;
    }

    /**
     * An activity Android makes again (a configuration change the manifest cannot name): her pass
     * in its saved state brings her back to her screen, her girl and her choices, not the title.
     */
    static void recreated(String assets, String assetRoot, String files) {
        ActivityThread first = startActivity(assets, assetRoot, files, null);
        String kept = toMakeup(first);
        first.pause();
        first.destroy();
        first.surfaceDestroyed();
        ActivityThread again = startActivity(assets, assetRoot, files, kept);
        play(again, 1.5);
        check(showing("Makeup") && kept.equals(again.saveState()),
                "an activity made again comes back to her screen with her girl and choices: " + again.saveState());
        again.pause();
        again.destroy();
        again.surfaceDestroyed();
    }

    /**
     * The host's own render thread (RenderThread, GameBack): Back through the back dispatcher's
     * callback; a surface callback that returns only once the render thread has let the window
     * go, however long that takes; and an activity made again (a configuration change the
     * manifest does not name), whose old surface goes after its destroy: that callback returns at
     * once, for no thread is left to wait for.
     */
    static void hostRenderThread(String assets, String assetRoot, String files) {
        ActivityThread first = startActivity(assets, assetRoot, files, null);
        play(first, 2.5);
        check(showing("Splash"), "the host's render thread runs the game on the display's frames");
        first.backInvoked();
        play(first, 1.0);
        check(showing("RingAlert"), "Back through the back dispatcher's callback asks the game's own question");

        first.busy(2500);
        first.surfaceDestroyed();
        check(NativeProbe.liveWindows() == 0,
                "a surface's destroy returns only once the render thread has let the window go, busy 2.5 s before");
        first.surfaceCreated(new Surface(W, H));
        first.surfaceChanged(W, H);
        first.pause();
        first.destroy();
        check(NativeProbe.liveWindows() == 0, "the activity's destroy ends the game and gives the window back");
        long start = System.nanoTime();
        first.surfaceDestroyed();
        double waited = (System.nanoTime() - start) / 1e9;
        check(waited < 1.0, "the old surface's destroy, after the activity's, returns at once: " + waited + " s");
    }

    public static void main(String[] args) throws Exception {
        String assets = args[0];
        String files = args[1];
        // Where the engine finds the assets: the APK's asset root, served by the stand-in manager from `assets`.
        String assetRoot = args[2];
        Thread.currentThread().setName("render");
        String gateProblem = org.glimmerly.game.ParentalGateCheck.run();
        check(gateProblem.isEmpty(), "the grown-up question: the sum of two numbers from 12 to 39, three answers, one right, "
                + "its rank even, each question answered once " + gateProblem);

        // Created.
        game = GameLib.nativeCreate(new AppActivity(), new TestAssetManager(assets), assetRoot,
                files, null);
        check(game != 0, "the activity's create starts the game");
        check(NativeProbe.assetLength("char1.png") == new java.io.File(assets, "char1.png").length()
                        && NativeProbe.assetLength("no-such.png") == -1 && NativeProbe.assetLength("../char1.png") == -1,
                "the APK's assets are read whole through the asset manager; a missing or escaping name is not found");
        check(logged("3 main: glimmerlyStartHook"), "the start hook writes its line to the Android log: debug, tag main");

        // Surface created and changed: the engine starts with the window's size; the title runs.
        GameLib.nativeSurfaceCreated(game, new Surface(W, H));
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

        // Play, pressed by a second finger while a first one rests on the picture: girl selection.
        touch(GameLib.TOUCH_BEGAN, 0, 400, 500);
        frames(1.0 / 60);
        GameLib.nativeTouch(game, GameLib.TOUCH_BEGAN, new int[] {1}, new float[] {261}, new float[] {H - 125});
        GameLib.nativeTouch(game, GameLib.TOUCH_MOVED, new int[] {0, 1}, new float[] {402, 261}, new float[] {H - 502, H - 125});
        frames(1.0 / 60);
        GameLib.nativeTouch(game, GameLib.TOUCH_ENDED, new int[] {1}, new float[] {261}, new float[] {H - 125});
        frames(1.0 / 60);
        touch(GameLib.TOUCH_ENDED, 0, 402, 502);
        frames(3.0);
        check(showing("LevelSelect"), "play, pressed by a second finger, leads to girl selection");

        // A finger that the system cancels chooses nothing; the first girl then leads to the spa.
        touch(GameLib.TOUCH_BEGAN, 0, 225, 400);
        frames(1.0 / 60);
        GameLib.nativeTouch(game, GameLib.TOUCH_CANCELLED, new int[0], new float[0], new float[0]);
        frames(1.0);
        check(showing("LevelSelect"), "a cancelled touch chooses no girl");
        tap(225, 400);
        frames(3.0);
        check(showing("Spa"), "the first girl leads to the spa");

        // Every picture and sound on the way came out of the APK through the asset manager: the
        // engine's asset folder is the APK's root, which no file system here has.
        List<String> opened = Arrays.asList(NativeProbe.assetsOpened());
        String[] wanted = {"welcome_bg.png", "splash_char1.png", "splash_char2.png", "splash_char3.png", "play.png",
            "music_on.png", "store.png", "mainmusic.wav", "selection_bg.png", "char3.png", "spa_bg.png", "table.png"};
        List<String> notThrough = new ArrayList<String>();
        for (String name : wanted)
            if (!opened.contains(name)) notThrough.add(name);
        check(notThrough.isEmpty(), "the title's, girl selection's and the spa's pictures and the music are read "
                + "through the asset manager; not: " + notThrough);
        List<String> soundsNotThrough = new ArrayList<String>();
        for (String call : GameAudio.calls) {
            String[] words = call.split(" ");
            if ((words[0].equals("playMusic") || words[0].equals("playEffect")) && !opened.contains(words[1]))
                soundsNotThrough.add(words[1]);
        }
        check(soundsNotThrough.isEmpty(), "every sound played is first found in the APK; not: " + soundsNotThrough);
        List<String> failed = new ArrayList<String>();
        for (String line : NativeProbe.logLines())
            if (line.contains("Failed to load") || line.contains("Failed to read") || line.contains("Failed to play"))
                failed.add(line);
        check(failed.isEmpty(), "no picture, sound or particle file is missing on the way to the spa: " + failed);
        check(NativeProbe.readFile(assetRoot + "/char1.png") == new java.io.File(assets, "char1.png").length(),
                "the engine's file reader reads an APK asset whole");
        int askedBefore = NativeProbe.assetsAsked().length;
        check(NativeProbe.readFile(assetRoot + "/x/../char1.png") == -1
                        && NativeProbe.readFile(assetRoot + "/../android_asset/char1.png") == -1
                        && NativeProbe.assetsAsked().length == askedBefore,
                "an asset name with \"..\" is refused before the asset manager is asked");

        // Lost and recreated surface: the next frame shown equals the one before the loss.
        int[] beforeLoss = NativeProbe.pixels(W, H);
        double timeBeforeLoss = NativeProbe.gameTime();
        GameLib.nativeSurfaceDestroyed(game);
        check(NativeProbe.liveWindows() == 0, "the lost window is given back");
        GameLib.nativeSurfaceCreated(game, new Surface(W, H));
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
        // Music the background paused goes on where it was, not from its beginning.
        check(resumed.indexOf("setBackground false") == 0 && resumed.contains("resumeMusic")
                        && !resumed.contains("playMusic mainmusic.wav true"),
                "the foreground gives the sound back and the game's music goes on where it paused: " + resumed);
        frames(0.5);
        check(Math.abs(NativeProbe.gameTime() - pausedAt - 0.5) < 1e-6, "the clock goes on in the foreground");

        // Another app takes the sound: the music waits, and goes on when the sound is given back.
        audioMark = GameAudio.calls.size();
        GameLib.nativeAudioFocus(game, false);
        GameLib.nativeAudioFocus(game, false);
        List<String> lost = new ArrayList<String>(GameAudio.calls.subList(audioMark, GameAudio.calls.size()));
        check(lost.equals(Arrays.asList("pauseMusic")), "the sound taken by another app pauses the music, once: " + lost);
        audioMark = GameAudio.calls.size();
        GameLib.nativeAudioFocus(game, true);
        GameLib.nativeAudioFocus(game, true);
        List<String> given = new ArrayList<String>(GameAudio.calls.subList(audioMark, GameAudio.calls.size()));
        check(given.equals(Arrays.asList("resumeMusic")), "the sound given back resumes it, once: " + given);
        // Music the game itself holds (the sound turned off, the background) stays held when the sound comes back.
        GameLib.nativePause(game);
        GameLib.nativeAudioFocus(game, false);
        audioMark = GameAudio.calls.size();
        GameLib.nativeAudioFocus(game, true);
        check(!GameAudio.calls.subList(audioMark, GameAudio.calls.size()).contains("resumeMusic"),
                "music the game had paused is not resumed by the sound coming back");
        GameLib.nativeResume(game);
        frames(0.1);

        // Short of memory: the pictures nothing holds (the title's and girl selection's) go.
        long unused = NativeProbe.unusedTextureBytes();
        GameLib.nativeTrimMemory(game);
        check(unused > 0 && NativeProbe.unusedTextureBytes() == 0,
                "a memory trim lets go of the pictures nothing holds: " + unused + " bytes, then "
                        + NativeProbe.unusedTextureBytes());
        frames(0.1);
        check(showing("Spa") && !isBlank(NativeProbe.pixels(W, H)), "the spa goes on drawn after the trim");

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

        photoSaving();

        // Destroy: the game ends and gives everything back.
        GameLib.nativeDestroy(game);
        check(NativeProbe.liveWindows() == 0, "destroy gives the window back");
        check(GameAudio.calls.get(GameAudio.calls.size() - 1).equals("stopMusic"), "destroy stops the music");

        // The process outlives the activity: a new one in it starts a new game on the title, laid
        // out on its window's size.
        AppActivity.calls.clear();
        game = GameLib.nativeCreate(new AppActivity(), new TestAssetManager(assets), assetRoot,
                files, null);
        GameLib.nativeSurfaceCreated(game, new Surface(540, 960));
        GameLib.nativeSurfaceChanged(game, 540, 960);
        frames(2.5);
        check(game != 0 && showing("Splash") && !isBlank(NativeProbe.pixels(540, 960)),
                "a new activity in the same process starts the game again on the title");
        check(NativeProbe.dump().contains("\"size\":[540.0,960.0]"),
                "the visible size is the window's: " + NativeProbe.dump().substring(0, 60));
        GameLib.nativeSurfaceDestroyed(game);
        GameLib.nativeDestroy(game);
        check(NativeProbe.liveWindows() == 0, "and gives its window back at the end");

        anyWindowSize(assets, assetRoot, files, new File(args[3]));
        hostRenderThread(assets, assetRoot, files);
        recreated(assets, assetRoot, files);

        System.out.println(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
