/*
 * Builds the closing picture, the dressed girl with a background, and answers the buttons over it.
 * init sets up the background, the girl and two menus, of which the photo menu starts hidden and
 * disabled. Changing the background swaps a texture in place, while replay, home and album leave
 * the screen, each only if takeWayOut agrees. sheetPictures lists files for the same parts, so a
 * change in addGirl or addMenus usually needs one there too.
 */
#include "scenes/final/last_screen.h"

#include "app/album_way.h"
#include "app/controls_sheet.h"
#include "app/dressup_girl.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "app/screen_manager.h"
#include "app/shaped_picture.h"
#include "engine/base/log.h"
#include "scenes/final/last_screen_sheet.h"

#include <array>
#include <iterator>

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;

namespace {

constexpr int kPhotoMenuZ = 13;

} // namespace

RefPtr<LastScreen> LastScreen::create() { return buildLayer<LastScreen>(); }

RefPtr<engine::Scene> LastScreen::createScene() { return sceneWithLayer<LastScreen>(); }

LastScreen::LastScreen() : ScreenLayer(kLastScreenControls) {}

LastScreen::~LastScreen() = default;

bool LastScreen::init()
{
    if (!Layer::init()) return false;
    computeGrid();

    // Drawn stretched; the picture made for this screen's shape keeps the sun and flowers round.
    background_ = addPicture(last_screen_sheet::kBackground);

    addTouchListener();
    // Has to agree with the picture in kBackground, because onChangeBG counts on from this number.
    backgroundNumber_ = 1;
    addGirl();
    addMenus();
    SoundChecking();
    scheduleCheck();
    scheduleIntertial(1.0f);
    addKeyListener();
    return true;
}

void LastScreen::addGirl()
{
    // The dress-up screen's girl, without the blusher; a picture that does not exist leaves its
    // layer empty (the sprite logs it).
    DressupGirl girl = addDressupGirl(*this, GirlPlacement(*this), false);
    body_ = girl.model;
    bag_ = girl[GirlLayer::Bag];
    hat_ = girl[GirlLayer::Hat];
    // As in dress-up: no hat until one was chosen there.
    if (hat_) hat_->setVisible(hatChosen);
}

std::vector<std::string> LastScreen::sheetPictures()
{
    using namespace last_screen_sheet;
    std::vector<std::string> files;
    for (int b = 1; b <= kBackgroundCount; ++b) {
        // background.item holds a pointer, so number must live until pictureFile has run, within
        // the same pass.
        int32_t number = b;
        PictureRow background = kBackground;
        background.file = kBackgroundPattern;
        background.item = &number;
        addFiles(files, {pictureFile(background)});
    }
    // Takes the same false as addGirl, so the list matches the girl drawn without blusher.
    addFiles(files, dressupGirlPictures(false));
    addFiles(files, sheetFiles({}, kTopButtons));
    addFiles(files, controls_sheet::settingsMenuPictures());
    addFiles(files, sheetFiles({}, kPhotoButtons));
    addFiles(files, sheetFiles(std::array{kPhotoFrame, kPhoto}));
    return files;
}

void LastScreen::addMenus()
{
    using namespace last_screen_sheet;
    RefPtr<ImageButton> replay = makeButton(kTopButtons[Replay], &LastScreen::onReplay);
    RefPtr<ImageButton> photo = makeButton(kTopButtons[TakePhoto], &LastScreen::onSaveToGallery);
    RefPtr<ImageButton> change = makeButton(kTopButtons[ChangeBackground], &LastScreen::onChangeBG);
    RefPtr<ImageButton> album = makeButton(kTopButtons[TopAlbum], &LastScreen::onAlbum);
    // Kept because onReplay pulses this button, as onChangeBG does its own; onAlbum pulses
    // nothing, so its button stays local.
    replayButton_ = replay.get();
    photoButton_ = photo.get();
    changeBgButton_ = change.get();
    addSettingsMenu({replay, photo, change, album});

    // By PhotoButton.
    void (LastScreen::*const handlers[])(engine::Ref*) = {&LastScreen::onHomePhoto, &LastScreen::onFacebook,
                                                          &LastScreen::onTwitter, &LastScreen::onMail,
                                                          &LastScreen::onSavePhoto};
    // Compares counts only: a handler out of PhotoButton's order would still build and answer the
    // wrong button.
    static_assert(std::size(handlers) == PhotoButtonCount);
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (std::size_t i = 0; i < PhotoButtonCount; ++i) menu->addItem(makeButton(kPhotoButtons[i], handlers[i]));
    addChild(menu, kPhotoMenuZ);
    // Hidden and disabled until enableMenu2 undoes both.
    menu->setVisible(false);
    menu->setEnabled(false);
    secondMenu_ = menu.get();
}

void LastScreen::onChangeBG(engine::Ref*)
{
    playClick();
    pulse(changeBgButton_);
    // 1 goes to 2; 2 is set to 0 and raised to 1. The limit is written out here and does not
    // follow kBackgroundCount.
    if (backgroundNumber_ > 1) backgroundNumber_ = 0;
    ++backgroundNumber_;
    // The picture is swapped on the same sprite: place, scale and picture rectangle stay.
    background_->setTexture(
        shapedPicture(engine::format(last_screen_sheet::kBackgroundPattern, backgroundNumber_), *this));
}

void LastScreen::onReplay(engine::Ref*)
{
    // Asked before the click and the pulse, so a refused press makes no sound and starts nothing.
    // Next_Wait is handed to the pulse instead of being called at once, which lets the button
    // finish moving first.
    if (!takeWayOut()) return;
    playClick();
    pulse(replayButton_, [this] { Next_Wait(); });
}

void LastScreen::onHomePhoto(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    ScreenManager::onSplash();
}

void LastScreen::onAlbum(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    // Names this screen as the one to return to when the album is left through album_way::back.
    album_way::open(ScreenId::LastScreen);
}

void LastScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    noteTouch(touches, "End: X= %f  and  Y=%f");
}

void LastScreen::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void LastScreen::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
