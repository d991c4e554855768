// The monkey mode: the same seed plays the same way, and the watchdog fails a run whose screen
// locks the child out.
#include "headless_main.h"
#include "monkey.h"

#include "game/start_hook.h"
#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glimmerly {
namespace {

using namespace engine;

// One screen with one button; pressing it switches its menu off and nothing ever turns it back on.
class LockingLayer : public Layer {
public:
    std::string className() const override { return "LockingLayer"; }
    bool init() override
    {
        if (!Layer::init()) return false;
        Size s = Engine::get().visibleSize();
        auto button = ImageButton::create(test::solidTexture(40, 40, {200, 80, 80, 255}),
                                          test::solidTexture(40, 40, {120, 40, 40, 255}),
                                          [this](Ref*) { menu_->setEnabled(false); });
        button->setPosition(s.width / 2, s.height / 2);
        auto menu = Menu::create();
        menu->addItem(button);
        addChild(menu);
        menu_ = menu.get();
        return true;
    }

private:
    Menu* menu_ = nullptr;
};

class LockingApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        RefPtr<LockingLayer> layer = make<LockingLayer>();
        if (!layer->init()) return false;
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(layer);
        Engine::get().runner().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class MonkeyTest : public ::testing::Test {
protected:
    MonkeyTest()
    {
        std::string dir = (std::filesystem::temp_directory_path() / "glimmerly-monkey-XXXXXX").string();
        dir_ = mkdtemp(dir.data()) ? dir : std::string();
        options_.monkey = options_.headless = true;
        options_.width = 120;
        options_.height = 160;
        options_.assetDir = GLIMMERLY_ASSET_DIR;
        options_.dataDir = dir_ + "/data";
        options_.outDir = dir_ + "/out";
    }
    ~MonkeyTest() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
    Options options_;
};

TEST_F(MonkeyTest, AScreenThatSwitchesItsOnlyButtonOffForGoodFailsTheRunWithTheEventsThatLedThere)
{
    options_.monkeySeed = 3;
    options_.monkeyEvents = 100000;
    AppMaker makeApp = [] { return std::make_unique<LockingApp>(); };
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int status = runMonkey(options_, makeApp);
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("lock-out on LockingLayer"), std::string::npos) << err;
    EXPECT_NE(err.find(": tap px"), std::string::npos) << err;
    // It stops at the lock-out, long before the events asked for.
    EXPECT_EQ(out.find("100000 events"), std::string::npos) << out;
}

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameEventsThroughTheSameScreens)
{
    options_.monkeySeed = 11;
    options_.monkeyEvents = 400;
    AppMaker makeApp = [] { return glimmerlyStartHook(); };
    std::string runs[2];
    for (auto& run : runs) {
        std::filesystem::remove_all(options_.dataDir);
        testing::internal::CaptureStdout();
        EXPECT_EQ(runMonkey(options_, makeApp), 0);
        run = testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0].find("400 events"), std::string::npos) << runs[0];
    EXPECT_NE(runs[0].find("LevelSelect"), std::string::npos) << runs[0];
}

// Found by the monkey: play, then back (the exit question pops up) just before girl selection
// slides in. The question's pop ended by pausing the game after the title had gone with it, and
// girl selection stayed frozen for good.
TEST_F(MonkeyTest, AnExitQuestionPoppingAsTheTitleLeavesDoesNotFreezeTheNextScreen)
{
    // Every frame from play to the slide: the pop-in may end in the very frame that asks for the
    // slide, before the slide runs.
    options_.width = 192;
    options_.height = 256;
    for (int frames = 0; frames <= 27; ++frames) {
        double delay = frames / 60.0;
        std::unique_ptr<Application> app = glimmerlyStartHook();
        headless::HeadlessHost host;
        std::string error;
        ASSERT_TRUE(startHeadless(options_, *app, host, &error)) << error;
        host.wait(3);
        host.tap(host.gridPoint(261, 125));
        host.wait(delay);
        host.keyRelease(KeyCode::Back);
        host.wait(3);
        SceneRunner& runner = host.runtime().runner();
        // Paused is right only with the question on screen to answer.
        bool questionShown = false;
        for (auto& layer : runner.runningScene()->children())
            for (auto& c : layer->children()) questionShown = questionShown || c->className() == "RingAlert";
        EXPECT_TRUE(!runner.isPaused() || questionShown) << "back " << frames << " frames after play";
    }
}

} // namespace
} // namespace glimmerly
