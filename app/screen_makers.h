#pragma once

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

// Which scene each navigation operation makes, and the overlay the common controls lay over a
// screen. The game's composition root fills it once at start-up, so app/ names no screen.
struct ScreenMakers {
    using SceneMaker = engine::RefPtr<engine::Scene> (*)();
    using OverlayMaker = engine::RefPtr<engine::Layer> (*)();

    SceneMaker splash = nullptr;
    SceneMaker levelSelect = nullptr;
    SceneMaker spa = nullptr;
    SceneMaker makeup = nullptr;
    SceneMaker dressup = nullptr;
    SceneMaker lastScreen = nullptr;
    // The alert overlay for the question in AlertIndex.
    OverlayMaker alert = nullptr;
};

// Installs the makers; a maker left null makes nothing (the operation does nothing).
void setScreenMakers(const ScreenMakers& makers);
// The installed makers.
const ScreenMakers& screenMakers();
