#pragma once

#include "app/design_grid.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <string>

// Stands in for a screen that is not built yet: its background picture, and the Back key
// leading to the title screen. Its class shows as "<screen>Placeholder" in dumps and traces.
class PlaceholderScreen : public engine::Layer, protected DesignGrid {
public:
    // A built placeholder for `screen` showing `background`; empty if building fails.
    static engine::RefPtr<PlaceholderScreen> create(const std::string& screen, const std::string& background);
    // A new scene holding a new placeholder.
    static engine::RefPtr<engine::Scene> createScene(const std::string& screen, const std::string& background);

    PlaceholderScreen(std::string screen, std::string background)
        : screen_(std::move(screen)), background_(std::move(background))
    {
    }
    std::string className() const override { return screen_ + "Placeholder"; }

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    std::string screen_, background_;
};
