#pragma once

// The one place that switches screens: each operation builds the next screen's scene completely
// and hands it to the scene runner, at once or sliding in. It holds no state.
class ScreenManager {
public:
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
