// The named lock of a screen's controls: each holder locks what it names, and a control answers
// again only once no holder keeps it off, whatever order the holders let go in.
#include "app/controls_lock.h"
#include "app/layer_factory.h"
#include "engine/runner/scene_runner.h"
#include "scenes/wardrobe/makeup.h"
#include "tests/game/game_test.h"

namespace game_test {
namespace {

// The makeup screen with its lock and the controls it switches in reach.
class LockProbe : public Makeup {
public:
    using ScreenLayer::lockControls;
    using ScreenLayer::unlockControls;
    bool touchOn() const { return touchListener_->isEnabled(); }
    bool settingsOn() const { return settingsMenu_->isEnabled(); }
    bool secondOn() const { return secondMenu_->isEnabled(); }
};

class ControlsLockTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch();
        probe_ = buildLayer<LockProbe>();
        ASSERT_TRUE(probe_);
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(probe_);
        engine().runner().replaceScene(scene);
        host().runFrames(2);
    }
    void expectOn(bool touch, bool settings, bool second)
    {
        EXPECT_EQ(probe_->touchOn(), touch);
        EXPECT_EQ(probe_->settingsOn(), settings);
        EXPECT_EQ(probe_->secondOn(), second);
    }
    engine::RefPtr<LockProbe> probe_;
};

TEST_F(ControlsLockTest, AControlComesBackOnlyOnceNoHolderKeepsItOff)
{
    expectOn(true, true, true);
    // The clock holds everything, the photo the settings menu alone.
    probe_->lockControls(ControlsHolder::Clock);
    probe_->lockControls(ControlsHolder::Photo, {false, true, false});
    expectOn(false, false, false);
    // A touch turned on by a sequence's end stays off while a holder keeps it.
    probe_->TouchStatus(true);
    EXPECT_FALSE(probe_->touchOn());
    probe_->unlockControls(ControlsHolder::Clock);
    expectOn(true, false, true);
    probe_->unlockControls(ControlsHolder::Photo, {false, true, false});
    expectOn(true, true, true);

    // The other order: the question lets go first, the clock still keeps everything off.
    probe_->lockControls(ControlsHolder::Question, {true, true, false});
    probe_->lockControls(ControlsHolder::Clock);
    probe_->unlockControls(ControlsHolder::Question, {true, true, false});
    expectOn(false, false, false);
    probe_->unlockControls(ControlsHolder::Clock);
    expectOn(true, true, true);
}

} // namespace
} // namespace game_test
