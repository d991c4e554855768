#include "scenes/front/splash.h"

#include "app/admob_helper.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"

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

} // namespace

RefPtr<Splash> Splash::create() { return buildLayer<Splash>(); }

RefPtr<engine::Scene> Splash::createScene() { return sceneWithLayer<Splash>(); }

Splash::Splash() : ScreenLayer(kSplashControls) {}

Splash::~Splash() = default;

bool Splash::init()
{
    if (!Layer::init()) return false;
    computeGrid();
    if (AdmobHelper::isAdShowing) AdmobHelper::hideAd();
    addSprites();
    addTouchListener();
    addMenuItem();
    SoundChecking();
    addKeyListener();
    scheduleCheck();
    return true;
}

void Splash::addSprites()
{
    auto picture = [this](const char* file, float x, float y, float scale, int z) {
        RefPtr<Sprite> s = Sprite::create(file);
        s->setPosition(at(x, y));
        s->setScale(scale);
        addChild(s, z);
        return s.get();
    };
    background_ = picture("welcome_bg.png", 384, 512, 1, 0);
    background_->setScale(sx, sy);

    titleText_ = picture("textWelcome.png", 384, 1500, 0.92f * sm, 10);
    titleText_->runAction(
        Sequence::create({MoveTo::create(0.75f, at(315, 860)), JumpTo::create(0.3f, at(315, 860), 15 * sy, 1)}));

    girl1_ = picture("splash_char1.png", 384, 370, sm, 9);
    girl2_ = picture("splash_char2.png", 155, 395, sm, 0);
    girl3_ = picture("splash_char3.png", 635, 380, sm, 0);
}

void Splash::addMenuItem()
{
    RefPtr<ImageButton> play = makeButton("play.png", &Splash::onPlay);
    play->setPosition(at(261, 125));
    play->setScale(1.2f * sm);
    play->runAction(engine::RepeatForever::create(
        Sequence::create({DelayTime::create(1), RotateTo::create(1, 0), RotateTo::create(1, -20)})));

    // Sound and store drop in from above the top edge and land with two hops.
    auto dropIn = [this](const RefPtr<ImageButton>& b, float fromX, float toX) {
        b->setPosition(at(fromX, 1200));
        b->setScale(sm);
        b->runAction(Sequence::create({MoveTo::create(1.5f, at(toX, 970)), JumpTo::create(0.5f, at(toX, 970), 7 * sy, 2)}));
    };
    RefPtr<ImageButton> sound = makeButton("music_on.png", &Splash::onSound);
    dropIn(sound, 625, 626);
    RefPtr<ImageButton> store = makeButton("store.png", &Splash::onMoreGame);
    dropIn(store, 720, 720);

    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(play);
    menu->addItem(sound);
    menu->addItem(store);
    addChild(menu, 0);

    playButton_ = play.get();
    soundButton_ = sound.get();
    storeButton_ = store.get();
    settingsMenu_ = menu.get();
}

void Splash::onPlay(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    RefPtr<engine::ParticleSystem> burst = engine::ParticleSystem::create("fW_Yellow.plist");
    burst->setPosition(playButton_->position());
    burst->setScale(sm);
    addChild(burst, kFireworksZ);
    fireworks_ = burst.get();
    scheduleNextWait(0.5f);
}

void Splash::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    noteTouch(touches, "End: X= %f  and  Y=%f");
}

void Splash::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void Splash::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
