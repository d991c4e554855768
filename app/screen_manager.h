#pragma once

#include "app/screen_order.h"

// The one place that switches screens: each operation builds the next screen's scene completely
// and hands it to the scene runner, at once or sliding in. The ways on and back follow the screen
// order (screen_order.h). It holds no state.
class ScreenManager {
public:
    // The way on from `from`: the next screen of the order.
    static void onNext(ScreenId from);
    // The back button of `from`: the screen before it; nothing where it has none.
    static void onBack(ScreenId from);
    // `to`, as a way on (forward) or back reaches it: the title at once; girl selection sliding in
    // from the left in 0.5 s; any other sliding in 0.3 s, from the right on the way on, from the
    // left on the way back. A screen whose files are not in yet (screen_arrival.h) opens as soon
    // as they are, unless another way is taken or the running screen is left before.
    static void show(ScreenId to, bool forward);

    // The title screen, at once, after dropping the textures no node holds; runs it first at start-up.
    static void onSplash();
    // Girl selection, sliding in from the left in 0.5 s.
    static void onLevelSelect();
    // The spa, sliding in from the right in 0.3 s.
    static void onSpaR();
    // The spa, sliding in from the left in 0.3 s.
    static void onSpa();
    // The makeup screen, sliding in from the right in 0.3 s.
    static void onMakeupR();
    // The makeup screen, sliding in from the left in 0.3 s.
    static void onMakeup();
    // The dress-up screen, sliding in from the right in 0.3 s.
    static void onDressupR();
    // The final photo screen, sliding in from the right in 0.3 s.
    static void onLastScreenR();
};
