#include "scenes/front/splash.h"

#include "app/admob_helper.h"
#include "app/album_way.h"
#include "app/calm_motion.h"
#include "app/controls_sheet.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/dressup_girl.h"
#include "app/layer_factory.h"
#include "app/pass_keeper.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/base/folders.h"
#include "scenes/front/splash_sheet.h"

#include <array>

using engine::DelayTime;
using engine::ImageButton;
using engine::JumpTo;
using engine::MoveTo;
using engine::RefPtr;
using engine::RotateTo;
using engine::Sequence;
using engine::Sprite;

namespace {

constexpr int kFireworksZ = 500;

// Every layer she is drawn with has been chosen (from dress-up on), and each of her pictures is
// there (in the browser the title can come before the rest of the pictures): else she would not
// be whole.
bool wholeLook()
{
    for (const GirlLayerRow& row : kDressupGirlLayers)
        if (row.picture.item && *row.picture.item < 1) return false;
    const engine::Folders& folders = engine::Engine::get().folders();
    for (const std::string& file : dressupGirlPictures(false))
        if (!folders.assetExists(file)) return false;
    return true;
}

} // namespace

RefPtr<Splash> Splash::create() { return buildLayer<Splash>(); }

RefPtr<engine::Scene> Splash::createScene() { return sceneWithLayer<Splash>(); }

Splash::Splash() : ScreenLayer(kSplashControls) {}

Splash::~Splash() = default;

bool Splash::init()
{
    if (!Layer::init()) return false;
    computeGrid();
    // The girl selection shows an ad as it is built, so one may still be up when the player comes
    // back here.
    if (AdmobHelper::isAdShowing) AdmobHelper::hideAd();
    addSprites();
    addTouchListener();
    addMenuItem();
    SoundChecking();
    addKeyListener();
    scheduleCheck();
    return true;
}

std::vector<std::string> Splash::sheetPictures()
{
    std::vector<std::string> files = sheetFiles(splash_sheet::kPictures, splash_sheet::kButtons);
    // The pass read back at launch: its button, and her when she is drawn.
    if (pass_keeper::offered()) {
        addFiles(files, sheetFiles({}, std::array{splash_sheet::kContinue}));
        if (wholeLook()) addFiles(files, dressupGirlPictures(false));
    }
    addFiles(files, controls_sheet::soundPictures());
    addFiles(files, {splash_sheet::kFireworks.picture});
    return files;
}

void Splash::addSprites()
{
    using namespace splash_sheet;
    std::vector<Sprite*> pictures = addPictures(kPictures);
    background_ = pictures[Background];
    titleText_ = pictures[TitleText];
    girl1_ = pictures[Girl1];
    girl2_ = pictures[Girl2];
    girl3_ = pictures[Girl3];
    titleText_->runAction(Sequence::create(
        {MoveTo::create(0.75f, at(315, 860)), JumpTo::create(0.3f, at(315, 860), hopHeight(15 * sy), 1)}));
}

void Splash::addMenuItem()
{
    using namespace splash_sheet;
    RefPtr<ImageButton> play = makeButton(kButtons[Play], &Splash::onPlay);
    if (!calmMotion())
        play->runAction(engine::RepeatForever::create(
            Sequence::create({DelayTime::create(1), RotateTo::create(1, 0), RotateTo::create(1, -20)})));

    // Sound and store drop in from above the top edge and land with two hops.
    auto dropIn = [this](const RefPtr<ImageButton>& b, float toX) {
        b->runAction(Sequence::create(
            {MoveTo::create(1.5f, at(toX, 970)), JumpTo::create(0.5f, at(toX, 970), hopHeight(7 * sy), 2)}));
    };
    RefPtr<ImageButton> sound = makeButton(kButtons[Sound], &Splash::onSound);
    dropIn(sound, 626);
    RefPtr<ImageButton> store = makeButton(kButtons[Store], &Splash::onMoreGame);
    dropIn(store, 720);

    RefPtr<ImageButton> album = makeButton(kButtons[Album], &Splash::onAlbum);

    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(play);
    menu->addItem(sound);
    menu->addItem(store);
    menu->addItem(album);
    // Before the menu: the buttons are drawn over her.
    if (pass_keeper::offered()) addSavedPass(*menu);
    addChild(menu, 0);

    playButton_ = play.get();
    soundButton_ = sound.get();
    storeButton_ = store.get();
    settingsMenu_ = menu.get();
}

void Splash::addSavedPass(engine::Menu& menu)
{
    using namespace splash_sheet;
    menu.addItem(makeButton(kContinue, &Splash::onContinue));
    if (!wholeLook()) return;
    girl3_->setVisible(false);
    RefPtr<engine::Node> holder = engine::Node::create();
    GirlPlacement placement(*this);
    DressupGirl girl = addDressupGirl(*holder, placement, false);
    // As on the final look: no hat until one was chosen.
    if (girl[GirlLayer::Hat]) girl[GirlLayer::Hat]->setVisible(hatChosen);
    // Her centre, the model's place, goes to her place on the title at her share of her size.
    engine::Vec2 centre = placement.at(384, 512);
    engine::Vec2 to = at(kPassGirlPlace);
    holder->setScale(kPassGirlScale);
    holder->setPosition(to.x - kPassGirlScale * centre.x, to.y - kPassGirlScale * centre.y);
    addChild(holder, 0);
    passGirl_ = holder.get();
    passModel_ = girl.model;
}

void Splash::onContinue(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    pass_keeper::resume();
}

void Splash::onAlbum(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    album_way::open(ScreenId::Title);
}

void Splash::onPlay(engine::Ref*)
{
    if (!takeWayOut()) return;
    pass_keeper::decline();
    playClick();
    RefPtr<engine::ParticleSystem> burst = engine::ParticleSystem::create(splash_sheet::kFireworks.file);
    burst->setPosition(playButton_->position());
    burst->setScale(sm);
    addChild(burst, kFireworksZ);
    fireworks_ = burst.get();
    scheduleNextWait(0.5f);
}

void Splash::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    noteTouch(touches, "End: X= %f  and  Y=%f");
    // A tap on her goes on as the continue button does.
    if (!passModel_) return;
    engine::Rect box = passModel_->boundingBox();
    engine::Vec2 p = passGirl_->convertToNodeSpace(convertToWorldSpace(lastTouchPoint()));
    if (box.containsPoint(p)) onContinue(nullptr);
}

void Splash::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void Splash::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
