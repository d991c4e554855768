package org.glimmerly.game;

import android.window.OnBackInvokedCallback;

/**
 * Back from API 33, through the window's back dispatcher: the game's Back key, which asks before
 * it leaves. Apps targeting API 36 get no Back key and no onBackPressed on Android 16, so the
 * activity registers this there; loaded only from API 33, where its interface exists.
 */
final class GameBack implements OnBackInvokedCallback {
    private final RenderThread render;

    GameBack(RenderThread render) {
        this.render = render;
    }

    @Override
    public void onBackInvoked() {
        render.back();
    }
}
