package org.glimmerly.test;

import org.glimmerly.game.ActivityThread;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Android kills the process in the background and, when she comes back, makes the activity again
 * in a new process with the saved state it kept: `kill` plays to makeup and puts a lipstick on, keeps what the
 * activity's onSaveInstanceState gives in STATE_FILE and ends the process at once, as a kill
 * does; `return`, in a new process, starts the activity with that state and must be back on her
 * screen with her girl and choices.
 * Usage: ProcessDeath kill|return ASSET_DIR FILES_DIR ASSET_ROOT STATE_FILE
 */
public final class ProcessDeath {
    public static void main(String[] args) throws Exception {
        String assets = args[1], files = args[2], assetRoot = args[3];
        Thread.currentThread().setName("render");
        if (args[0].equals("kill")) {
            ActivityThread a = ActivityDriver.startActivity(assets, assetRoot, files, null);
            String kept = ActivityDriver.toMakeup(a);
            a.pause();
            Files.write(Paths.get(args[4]), kept.getBytes(StandardCharsets.UTF_8));
            Runtime.getRuntime().halt(ActivityDriver.failures == 0 ? 0 : 1);
        }
        String kept = new String(Files.readAllBytes(Paths.get(args[4])), StandardCharsets.UTF_8);
        ActivityThread a = ActivityDriver.startActivity(assets, assetRoot, files, kept);
        ActivityDriver.play(a, 1.5);
        ActivityDriver.check(ActivityDriver.showing("Makeup") && kept.equals(a.saveState()),
                "a killed process's activity, made again, comes back to her screen with her girl and choices: "
                        + a.saveState());
        a.pause();
        a.destroy();
        a.surfaceDestroyed();
        System.exit(ActivityDriver.failures == 0 ? 0 : 1);
    }
}
