/*
 * Builds the girl selection screen and turns a tap on a girl into the way to the next one. init()
 * works out the grid before placing anything, then adds the background, the settings menu and the
 * girls, who are two buttons in one menu. A tap goes through onChar1() or onChar2() to choose(),
 * which moves the chosen girl, fades the other and schedules the change of screen. It works on the
 * pointers addGirls() leaves in girl1_ and girl2_.
 */
#include "scenes/front/level_select.h"

#include "app/admob_helper.h"
#include "app/calm_motion.h"
#include "app/controls_sheet.h"
#include "app/game_sound.h"
#include "app/layer_factory.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "scenes/front/level_select_sheet.h"

using engine::DelayTime;
using engine::ImageButton;
using engine::MoveTo;
using engine::RefPtr;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr int kGirlMenuZ = 10;

} // namespace

RefPtr<LevelSelect> LevelSelect::create() { return buildLayer<LevelSelect>(); }

RefPtr<engine::Scene> LevelSelect::createScene() { return sceneWithLayer<LevelSelect>(); }

LevelSelect::LevelSelect() : ScreenLayer(kLevelSelectControls) {}

LevelSelect::~LevelSelect() = default;

bool LevelSelect::init()
{
    if (!Layer::init()) return false;
    computeGrid();
    AdmobHelper::showAd();

    background_ = addPicture(level_select_sheet::kBackground);

    addTouchListener();
    addSettingsMenu();
    addGirls();
    SoundChecking();
    scheduleIntertial(2.1f);
    addKeyListener();
    return true;
}

std::vector<std::string> LevelSelect::sheetPictures()
{
    using namespace level_select_sheet;
    std::vector<std::string> files = sheetFiles({&kBackground, 1}, kButtons);
    addFiles(files, controls_sheet::settingsMenuPictures());
    return files;
}

void LevelSelect::addGirls()
{
    using namespace level_select_sheet;
    // Each girl waits off her edge, slides to her place and settles with a small sway; with less
    // motion she fades in at her place.
    auto girl = [this](const ButtonRow& row, void (LevelSelect::*handler)(engine::Ref*), float placeX, float swayX) {
        RefPtr<ImageButton> b = makeButton(row, handler);
        if (calmMotion()) {
            b->setPosition(at(placeX, 400));
            // Without this she would stand in full view during the 0.5 s delay before the fade.
            b->setOpacity(0);
            b->runAction(Sequence::create({DelayTime::create(0.5f), engine::FadeTo::create(0.85f, 255)}));
            return b;
        }
        // Girl 1 slides from -500 to 225, sways out to 220 and comes back; girl 2 mirrors her from
        // 2500 to 560, by way of 565. Both arrive after 1.35 s and rest after 1.75 s.
        b->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.85f, at(placeX, 400)),
                                       MoveTo::create(0.2f, at(swayX, 400)), MoveTo::create(0.2f, at(placeX, 400))}));
        return b;
    };
    RefPtr<ImageButton> first = girl(kButtons[Girl1], &LevelSelect::onChar1, 225, 220);
    RefPtr<ImageButton> second = girl(kButtons[Girl2], &LevelSelect::onChar2, 560, 565);

    RefPtr<engine::Menu> menu = engine::Menu::create();
    // With the menu at the origin, the girls' positions in it are also positions on the layer.
    menu->setPosition(0, 0);
    menu->addItem(first);
    menu->addItem(second);
    addChild(menu, kGirlMenuZ);
    girl1_ = first.get();
    girl2_ = second.get();
    girlMenu_ = menu.get();
}

void LevelSelect::onChar1(engine::Ref*) { choose(girl1_, girl2_); }

void LevelSelect::onChar2(engine::Ref*) { choose(girl2_, girl1_); }

void LevelSelect::choose(ImageButton* chosen, ImageButton* other)
{
    // A refused tap ends here, before any sound, motion or scheduling.
    if (!takeWayOut()) return;
    playClick();
    // The hop replaces whatever is moving her (the entrance), so it starts where she is and
    // nothing pulls her back to her place afterwards.
    chosen->stopAllActions();
    // Two jumps on the spot take 0.5 s and the glide to the middle another 0.5 s, which together
    // match the 1.0 s wait below; change them together.
    chosen->runAction(Sequence::create(
        {engine::JumpTo::create(0.5f, chosen->position(), hopHeight(10 * sy), 2), MoveTo::create(0.5f, at(384, 385))}));
    other->runAction(engine::FadeTo::create(0.75f, 0));
    scheduleNextWait(1.0f);
}

void LevelSelect::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    noteTouch(touches, "End: X= %f  and  Y=%f");
}

void LevelSelect::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void LevelSelect::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
