#pragma once

#include "app/screen_order.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <string>
#include <vector>

// Which scene each screen id makes, and the overlay the common controls lay over a screen. The
// game's composition root fills it once at start-up, so app/ names no screen.
struct ScreenMakers {
    using SceneMaker = engine::RefPtr<engine::Scene> (*)();
    using OverlayMaker = engine::RefPtr<engine::Layer> (*)();

    // By ScreenId.
    std::array<SceneMaker, kScreenCount> scenes{};
    // The maker of `id`'s scene (null: none installed).
    SceneMaker scene(ScreenId id) const { return scenes[std::size_t(id)]; }
    // The pictures `id`'s screen shows, as the child's choices make them now (null: none known).
    std::vector<std::string> (*pictures)(ScreenId id) = nullptr;
    // The alert overlay for the question in AlertIndex.
    OverlayMaker alert = nullptr;
    // Called when a screen's first way out is taken (ScreenLayer::takeWayOut), before it leaves.
    void (*wayOutStarted)(ScreenId screen) = nullptr;
};

// Installs the makers; a maker left null makes nothing (the operation does nothing).
void setScreenMakers(const ScreenMakers& makers);
// The installed makers.
const ScreenMakers& screenMakers();
