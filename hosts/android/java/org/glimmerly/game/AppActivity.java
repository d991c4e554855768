package org.glimmerly.game;

import android.Manifest;
import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.ComponentCallbacks2;
import android.content.DialogInterface;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.SurfaceHolder;
import android.view.SurfaceView;
import android.view.View;
import android.view.WindowManager;
import android.widget.Toast;
import android.window.OnBackInvokedDispatcher;

import java.io.File;
import java.io.IOException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The host activity: one SurfaceView whose surface the native library draws into with its own
 * EGL context on the render thread (RenderThread), and the static methods the game calls (from
 * the render thread; each returns at once and does its work on the UI thread). The advertisement
 * hooks do nothing: the game has its own house banner. The store page and sharing wait behind a
 * question for grown-ups. The window is edge to edge and immersive (SystemBars); Back reaches the
 * game as its Back key, through the back dispatcher from API 33.
 */
public class AppActivity extends Activity implements SurfaceHolder.Callback, RenderThread.Listener {
    private static final String TAG = "AppActivity";
    /** Where the APK's assets appear to the engine (engine/base/file_source/android). */
    private static final String ASSET_DIR = "/android_asset";
    private static final int REQUEST_STORAGE = 1;
    // The files of the game's writable folder that lived in getFilesDir() before it moved.
    private static final String[] EARLIER_FILES = {"settings.json", "pass.json", PhotoStore.PHOTO};
    // The pass in progress in the activity's saved state, for when Android makes it again.
    private static final String SAVED_PASS = "org.glimmerly.game.pass";

    private static final Handler ui = new Handler(Looper.getMainLooper());
    // The activity on screen: the static methods act on it. Touched on the UI thread only.
    private static AppActivity current;

    private RenderThread render;
    private ParentalGate gate;
    private PhotoStore photos;
    private SoundFocus soundFocus;
    private SurfaceView view;
    // Saves and shares, one at a time and in order: two presses keep one copy.
    private final ExecutorService saves = Executors.newSingleThreadExecutor();
    // Back from API 33 (apps targeting 36 get no Back key and no onBackPressed on Android 16).
    private GameBack backCallback;
    // What waits for the storage permission (saving before API 29).
    private Runnable afterPermission;
    // What runs when the grown-up refuses it.
    private Runnable afterRefusal;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        current = this;
        gate = new ParentalGate(System.nanoTime());
        File data = dataFolder();
        photos = new PhotoStore(this, data);

        view = new SurfaceView(this);
        view.getHolder().addCallback(this);
        view.setFocusable(true);
        view.setFocusableInTouchMode(true);
        view.setOnTouchListener(new View.OnTouchListener() {
            @Override
            public boolean onTouch(View v, MotionEvent event) {
                return onGameTouch(event);
            }
        });
        setContentView(view);
        view.requestFocus();
        SystemBars.edgeToEdge(getWindow(), view, new SystemBars.Listener() {
            @Override
            public void onInsets(int left, int top, int right, int bottom) {
                render.insets(left, top, right, bottom);
            }
        });
        SystemBars.hide(getWindow(), view);
        soundFocus = new SoundFocus(this, new SoundFocus.Listener() {
            @Override
            public void onSoundFocus(boolean gained) {
                render.audioFocus(gained);
            }
        });

        GameAudio.setAssets(getAssets());
        render = new RenderThread(this);
        // Made again (a configuration change, or a new process after the old was killed): her pass comes back.
        String pass = savedInstanceState != null ? savedInstanceState.getString(SAVED_PASS) : null;
        render.startGame(this, getAssets(), ASSET_DIR, data.getAbsolutePath(), pass);
        if (Build.VERSION.SDK_INT >= 33) {
            backCallback = new GameBack(render);
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, backCallback);
        }
    }

    /**
     * The game's writable folder: the one folder no backup and no device-to-device transfer
     * takes, so the child's photos stay on the device. What an earlier version kept in the files
     * folder moves over once.
     */
    private File dataFolder() {
        File data = getNoBackupFilesDir();
        for (String name : EARLIER_FILES) {
            File earlier = new File(getFilesDir(), name);
            File now = new File(data, name);
            if (earlier.isFile() && !now.exists() && !earlier.renameTo(now))
                Log.w(TAG, "Failed to move '" + earlier + "' to '" + now + "'.");
        }
        return data;
    }

    @Override
    protected void onResume() {
        super.onResume();
        render.resumeGame();
        soundFocus.request();
    }

    @Override
    protected void onPause() {
        soundFocus.abandon();
        render.pauseGame();
        super.onPause();
    }

    @Override
    protected void onSaveInstanceState(Bundle out) {
        super.onSaveInstanceState(out);
        String pass = render.savedPass();
        if (pass != null) out.putString(SAVED_PASS, pass);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        // A dialog or the system's own panels bring the bars back; the game hides them again.
        if (hasFocus) SystemBars.hide(getWindow(), view);
    }

    @Override
    public void onTrimMemory(int level) {
        super.onTrimMemory(level);
        if (level >= ComponentCallbacks2.TRIM_MEMORY_RUNNING_LOW) render.trimMemory();
    }

    @Override
    protected void onDestroy() {
        if (backCallback != null) getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backCallback);
        saves.shutdown();
        render.destroyGame();
        if (current == this) current = null;
        super.onDestroy();
    }

    @Override
    public void surfaceCreated(SurfaceHolder holder) {
        render.surfaceCreated(holder.getSurface());
    }

    @Override
    public void surfaceChanged(SurfaceHolder holder, int format, int width, int height) {
        render.surfaceChanged(width, height);
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        render.surfaceDestroyed();
    }

    @Override
    public void onGameEnded() {
        ui.post(new Runnable() {
            @Override
            public void run() {
                finish();
            }
        });
    }

    /** A motion event as the game's touches: the pointers that went down, moved, lifted or were cancelled. */
    private boolean onGameTouch(MotionEvent e) {
        int action = e.getActionMasked();
        switch (action) {
        case MotionEvent.ACTION_DOWN:
        case MotionEvent.ACTION_POINTER_DOWN:
            sendPointer(GameLib.TOUCH_BEGAN, e, e.getActionIndex());
            return true;
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_POINTER_UP:
            sendPointer(GameLib.TOUCH_ENDED, e, e.getActionIndex());
            return true;
        case MotionEvent.ACTION_MOVE: {
            int n = e.getPointerCount();
            int[] ids = new int[n];
            float[] xs = new float[n];
            float[] ys = new float[n];
            for (int i = 0; i < n; i++) {
                ids[i] = e.getPointerId(i);
                xs[i] = e.getX(i);
                ys[i] = e.getY(i);
            }
            render.touch(GameLib.TOUCH_MOVED, ids, xs, ys);
            return true;
        }
        case MotionEvent.ACTION_CANCEL:
            render.touch(GameLib.TOUCH_CANCELLED, new int[0], new float[0], new float[0]);
            return true;
        default:
            return false;
        }
    }

    private void sendPointer(int phase, MotionEvent e, int index) {
        render.touch(phase, new int[] {e.getPointerId(index)}, new float[] {e.getX(index)}, new float[] {e.getY(index)});
    }

    // Back (the key and the back gesture, which arrives as the key) is the game's Back key: the
    // game asks before it leaves, so the activity never finishes on it by itself.
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_VOLUME_UP || keyCode == KeyEvent.KEYCODE_VOLUME_DOWN
                || keyCode == KeyEvent.KEYCODE_VOLUME_MUTE)
            return super.onKeyDown(keyCode, event);
        if (event.getRepeatCount() == 0) render.key(keyCode, true);
        return true;
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_VOLUME_UP || keyCode == KeyEvent.KEYCODE_VOLUME_DOWN
                || keyCode == KeyEvent.KEYCODE_VOLUME_MUTE)
            return super.onKeyUp(keyCode, event);
        render.key(keyCode, false);
        return true;
    }

    // Below API 33, reached only when Back came without key events; the game still decides.
    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        render.back();
    }

    // The game's static host methods. They come on the render thread.

    /** The game's house banner needs nothing of the host. */
    public static void showAd() {}

    public static void hideAd() {}

    /** No advertisement is loaded: nothing leaves the game. */
    public static void loadAdmob() {}

    /** Opens the store page, after the grown-up's answer. */
    public static void showMoreApps(final String link) {
        onUi(new Action() {
            @Override
            void run(final AppActivity a) {
                a.askGrownUp(new Runnable() {
                    @Override
                    public void run() {
                        a.openLink(link);
                    }
                });
            }
        });
    }

    /** Saves the photo ("RenderedImage.jpg" in the files folder) into Pictures/Glimmerly. */
    public static void SaveImageAndroidJNI() {
        onUi(new Action() {
            @Override
            void run(final AppActivity a) {
                a.withStorage(new Runnable() {
                    @Override
                    public void run() {
                        a.savePhoto();
                    }
                }, new Runnable() {
                    @Override
                    public void run() {
                        a.render.photoSaved("The photo could not be saved: Glimmerly was not allowed to use the storage.");
                    }
                });
            }
        });
    }

    /** Shares the photo through the system's share sheet, after the grown-up's answer. */
    public static void ShareImageJNI() {
        onUi(new Action() {
            @Override
            void run(final AppActivity a) {
                a.askGrownUp(new Runnable() {
                    @Override
                    public void run() {
                        a.withStorage(new Runnable() {
                            @Override
                            public void run() {
                                a.sharePhoto();
                            }
                        });
                    }
                });
            }
        });
    }

    /** The engine's message box. */
    public static void showMessage(final String message, final String title) {
        onUi(new Action() {
            @Override
            void run(AppActivity a) {
                new AlertDialog.Builder(a).setTitle(title).setMessage(message).setPositiveButton("OK", null).show();
            }
        });
    }

    /** Work for the activity on screen, on the UI thread; dropped when there is none. */
    private abstract static class Action {
        abstract void run(AppActivity activity);
    }

    private static void onUi(final Action action) {
        ui.post(new Runnable() {
            @Override
            public void run() {
                AppActivity a = current;
                if (a != null && !a.isFinishing()) action.run(a);
            }
        });
    }

    private void askGrownUp(final Runnable then) {
        gate.ask();
        final boolean[] answered = {false};
        new AlertDialog.Builder(this)
                .setTitle("For grown-ups: " + gate.question())
                .setItems(gate.labels(), new DialogInterface.OnClickListener() {
                    @Override
                    public void onClick(DialogInterface dialog, int which) {
                        answered[0] = true;
                        if (gate.answer(which)) then.run();
                        else Log.d(TAG, "The grown-up answer was wrong.");
                    }
                })
                .setNegativeButton("Not now", null)
                .setOnDismissListener(new DialogInterface.OnDismissListener() {
                    @Override
                    public void onDismiss(DialogInterface dialog) {
                        if (!answered[0]) gate.answer(-1);
                    }
                })
                .show();
    }

    private void openLink(String link) {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(link)));
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "Failed to open store page '" + link + "': " + e + ".");
        }
    }

    /** Runs `then` once saving may write the pictures folder: at once from API 29, else after the permission. */
    private void withStorage(Runnable then) {
        withStorage(then, null);
    }

    /** Runs `then` once storage may be written; `refused`, when given, if the grown-up says no. */
    private void withStorage(Runnable then, Runnable refused) {
        if (!PhotoStore.needsPermission()
                || checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE) == PackageManager.PERMISSION_GRANTED) {
            then.run();
            return;
        }
        afterPermission = then;
        afterRefusal = refused;
        requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, REQUEST_STORAGE);
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] results) {
        if (requestCode != REQUEST_STORAGE) return;
        Runnable then = afterPermission;
        Runnable refused = afterRefusal;
        afterPermission = null;
        afterRefusal = null;
        if (then != null && results.length > 0 && results[0] == PackageManager.PERMISSION_GRANTED) then.run();
        else if (refused != null) refused.run();
        else Toast.makeText(this, "Without storage the photo cannot be saved.", Toast.LENGTH_LONG).show();
    }

    /**
     * Copies the photo into Pictures/Glimmerly, once for the same photo, and tells the game how it
     * went: its "saved" message waits for this.
     */
    private void savePhoto() {
        // A copy of a few hundred kilobytes, off the UI thread, after any save or share before it.
        saves.execute(new Runnable() {
            @Override
            public void run() {
                String failure = null;
                try {
                    photos.savedCopy();
                } catch (IOException | RuntimeException e) {
                    Log.w(TAG, "Failed to save photo '" + PhotoStore.PHOTO + "': " + e + ".");
                    failure = "The photo could not be saved in Pictures/Glimmerly: " + PhotoStore.reason(e) + ".";
                }
                render.photoSaved(failure);
            }
        });
    }

    private void sharePhoto() {
        saves.execute(new Runnable() {
            @Override
            public void run() {
                final Uri uri;
                try {
                    uri = photos.savedCopy();
                } catch (IOException | RuntimeException e) {
                    Log.w(TAG, "Failed to share photo '" + PhotoStore.PHOTO + "': " + e + ".");
                    toast("The photo could not be shared.");
                    return;
                }
                ui.post(new Runnable() {
                    @Override
                    public void run() {
                        Intent send = new Intent(Intent.ACTION_SEND);
                        send.setType("image/jpeg");
                        send.putExtra(Intent.EXTRA_STREAM, uri);
                        send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
                        try {
                            startActivity(Intent.createChooser(send, null));
                        } catch (ActivityNotFoundException e) {
                            Log.w(TAG, "Failed to share photo '" + uri + "': " + e + ".");
                        }
                    }
                });
            }
        });
    }

    private void toast(final String text) {
        ui.post(new Runnable() {
            @Override
            public void run() {
                Toast.makeText(AppActivity.this, text, Toast.LENGTH_LONG).show();
            }
        });
    }
}
