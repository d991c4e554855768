package org.glimmerly.game;

import android.graphics.Insets;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;

/**
 * The window edge to edge and immersive: the game's view lies under the status and navigation
 * bars and the display cutout, the bars are hidden while she plays (a swipe from the edge shows
 * them for a moment), and what the bars and the cutout still cover is reported as insets, so the
 * game's box keeps clear of them while its backdrop is drawn behind.
 */
final class SystemBars {
    /** Told what the bars and the cutout cover of each edge, in the view's pixels. */
    interface Listener {
        void onInsets(int left, int top, int right, int bottom);
    }

    @SuppressWarnings("deprecation")
    private static final int IMMERSIVE_FLAGS = View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
            | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_FULLSCREEN
            | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY;

    private SystemBars() {}

    /** Lays the window out under the bars and the cutout and reports the insets of `view` to `listener`. */
    static void edgeToEdge(Window window, View view, final Listener listener) {
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = window.getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            window.setAttributes(attributes);
        }
        if (Build.VERSION.SDK_INT >= 30) window.setDecorFitsSystemWindows(false);
        view.setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View v, WindowInsets insets) {
                int[] covered = covered(insets);
                listener.onInsets(covered[0], covered[1], covered[2], covered[3]);
                return insets;
            }
        });
    }

    /** Hides the bars until a swipe from the edge shows them for a while. Again after every return to the window. */
    @SuppressWarnings("deprecation")
    static void hide(Window window, View view) {
        if (Build.VERSION.SDK_INT >= 30) {
            WindowInsetsController controller = window.getInsetsController();
            if (controller == null) return;
            controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
            controller.hide(WindowInsets.Type.systemBars());
        } else {
            view.setSystemUiVisibility(IMMERSIVE_FLAGS);
        }
    }

    /** Left, top, right, bottom: the most of each edge the visible bars or the cutout cover. */
    @SuppressWarnings("deprecation")
    private static int[] covered(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= 30) {
            Insets i = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            return new int[] {i.left, i.top, i.right, i.bottom};
        }
        int[] out = {insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
            insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom()};
        DisplayCutout cutout = Build.VERSION.SDK_INT >= 28 ? insets.getDisplayCutout() : null;
        if (cutout != null) {
            out[0] = Math.max(out[0], cutout.getSafeInsetLeft());
            out[1] = Math.max(out[1], cutout.getSafeInsetTop());
            out[2] = Math.max(out[2], cutout.getSafeInsetRight());
            out[3] = Math.max(out[3], cutout.getSafeInsetBottom());
        }
        return out;
    }
}
