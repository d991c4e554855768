#pragma once

#include "app/screen_layer.h"
#include "engine/base/event_log.h"
#include "engine/runner/application.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

// Puts every global of the shared game state back to its start value.
void resetGameState();

// Every node of a dumped subtree, the root first.
std::vector<engine::Json> flatten(const engine::Json& node);
// The centre of a dumped node's world box.
engine::Vec2 boxCentre(const engine::Json& node);

// One host method call as the fake host saw it.
struct HostCall {
    std::string method;
    std::vector<std::string> args;
};

// A game started through its start hook on a headless engine with the rendered assets. The
// shared state is reset before each test.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override;

public:
    // Starts the game at width × height.
    void launch(int width = 768, int height = 1024);
    // Starts the game at width × height on the assets of `assetDir`.
    void launch(int width, int height, const std::string& assetDir);

    engine::test::HeadlessEngine& engine() { return *engine_; }
    engine::headless::HeadlessHost& host() { return engine_->host(); }
    engine::Json dump() { return host().dump(); }
    // The running screen's layer (null during a slide or before a screen runs).
    engine::Node* screenNode();
    // The running screen's class name, or "" during a slide.
    std::string screenClass();
    // The running screen as the common controls' base, or null.
    ScreenLayer* screen() { return dynamic_cast<ScreenLayer*>(screenNode()); }

    // Dumped nodes of the running scene that match.
    std::vector<engine::Json> nodesWhere(const std::function<bool(const engine::Json&)>& match);
    // The one dumped node showing `picture`; fails the test when there is not exactly one.
    engine::Json nodeShowing(const std::string& picture);
    // The dumped nodes of the running scene whose game class is `cls`.
    std::vector<engine::Json> nodesOfClass(const std::string& cls);
    // Taps the centre of the node showing `picture`.
    void tapPicture(const std::string& picture);

    // Recorded events of one kind, from index `from` on.
    std::vector<engine::Json> events(const std::string& name, size_t from = 0)
    {
        return sliceFrom(engine_->events(name), from);
    }
    size_t count(const std::string& name) { return engine_->events(name).size(); }
    // The "op" of each recorded event of one kind ("runner", "music"), from index `from` on.
    std::vector<std::string> ops(const std::string& name, size_t from = 0);
    // Sound effects requested for `file`.
    std::vector<engine::Json> soundsOf(const std::string& file);
    // Game time now.
    double now();

    // Lets the running slide, if any, finish.
    void finishSlide();
    // From the title: presses play and waits until girl selection runs; returns its build time.
    double goToLevelSelect();

    // Registers every AppActivity method the game calls on a fake host that records the calls.
    void registerHostMethods();
    std::vector<HostCall> hostCalls;

private:
    static std::vector<engine::Json> sliceFrom(std::vector<engine::Json> v, size_t from);

    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::test::HeadlessEngine> engine_;
};

// Launches of the game on one writable folder, each a fresh process as far as the game knows:
// the shared state is reset before each.
class LaunchSequence {
public:
    LaunchSequence();
    ~LaunchSequence();

    // Starts the game again on the folder (at width × height), ending the previous launch.
    engine::headless::HeadlessHost& launch(int width = 0, int height = 0);
    engine::headless::HeadlessHost& host() { return *host_; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::headless::HeadlessHost> host_;
};

// Game-time comparisons allow for float steps, far below one frame.
inline constexpr double kTimeTolerance = 1e-3;

// A screen size and its design grid factors, for tests run at several sizes.
struct ScreenSize {
    int width, height;
    float sx() const { return float(width) / 768.0f; }
    float sy() const { return float(height) / 1024.0f; }
    float sm() const { return std::min(sx(), sy()); }
    float sa() const { return (sx() + sy()) / 2.0f; }
    engine::Vec2 at(float x, float y) const { return {x * sx(), y * sy()}; }
};

// The two sizes the game is checked at: the design grid itself and a tall phone.
inline const auto kSizes = ::testing::Values(ScreenSize{768, 1024}, ScreenSize{1080, 1920});
inline std::string sizeName(const ::testing::TestParamInfo<ScreenSize>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Two points are within a small fraction of a pixel.
inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A dumped node's position.
inline engine::Vec2 positionOf(const engine::Json& node) { return {node["x"].get<float>(), node["y"].get<float>()}; }

} // namespace game_test
