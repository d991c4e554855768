// The photo: capture, read-back into the growing frame, and the photo menu's save and share.
#include "scenes/final/last_screen.h"

#include "app/admob_helper.h"
#include "app/game_sound.h"
#include "app/photo_album.h"
#include "app/sheet_building.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/host/host_bridge.h"
#include "engine/render/texture.h"
#include "scenes/final/last_screen_sheet.h"

#include <utility>

using engine::CallFunc;
using engine::Engine;
using engine::RefPtr;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Sprite;

namespace {

constexpr const char* kPhotoSound = "takephotos.mp3";
constexpr float kReadBackDelay = 0.02f;

void showMessage(const std::string& message)
{
    Engine::get().host().showMessageBox(message, LastScreen::kMessageTitle);
}

// Whether this launch has said that the storage is nearly full.
bool nearlyFullTold = false;

// Keeps the photo in the album too, and tells a grown-up when it could not or when room runs out.
void keepInAlbum(const std::string& path, const engine::Image& picture)
{
    photo_album::Kept kept = photo_album::keep(path, picture);
    if (!kept.ok) showMessage(LastScreen::kNotKeptMessage + kept.error + ".");
    else if (kept.nearlyFull && !std::exchange(nearlyFullTold, true)) showMessage(LastScreen::kNearlyFullMessage);
}

} // namespace

void LastScreen::onSaveToGallery(engine::Ref*)
{
    playEffect(kPhotoSound);
    pulse(photoButton_);
    GenerateImage();
    scheduleOnce(
        "WaitToSaveFile", [this](float) { WaitToSaveFile(); }, kReadBackDelay);
}

void LastScreen::GenerateImage()
{
    // Held off as well as hidden at once, so the Back key cannot open the alert over the capture;
    // the photo keeps it off for the rest of the visit.
    settingsMenu_->setVisible(false);
    lockControls(ControlsHolder::Photo, {false, true, false});
    photoWritten_ = false;
    capture_ = engine::RenderTarget::create(int(W), int(H));
    if (!capture_) return;
    // A new target holds whatever the GPU left in its memory until it is cleared.
    capture_->beginWithClear({0, 0, 0, 0});
    capture_->drawNode(parent());
    capture_->end();
    RefPtr<LastScreen> self(this);
    capture_->saveToFile(kPhotoFile, [self](bool ok, const std::string&) { self->photoWritten_ = ok; });
}

engine::Image LastScreen::photoPicture()
{
    // A save that failed has logged why; the file at the name may then be an earlier visit's.
    if (photoWritten_) {
        std::string path = Engine::get().folders().writablePath(kPhotoFile);
        std::string error = "the writable folder cannot be made";
        engine::Image picture = path.empty() ? engine::Image() : engine::Image::load(path, &error);
        if (!picture.empty()) {
            photoReady_ = true;
            keepInAlbum(path, picture);
            return picture;
        }
        engine::logFailure("read photo", path.empty() ? kPhotoFile : path, error);
    }
    return capture_ ? capture_->readPixels() : engine::Image();
}

void LastScreen::WaitToSaveFile()
{
    lockControls(ControlsHolder::Photo, {false, true, false});
    settingsMenu_->setVisible(false);
    engine::Image picture = photoPicture();
    capture_ = nullptr;

    // Drawn stretched; the frame made for this screen's shape keeps its hearts in shape.
    Sprite* frame = addPicture(last_screen_sheet::kPhotoFrame);
    Sprite* photo = addSheetPicture(*frame, sheetPlaces(), last_screen_sheet::kPhoto);
    frame->setRotation(-360);
    photo->setRotation(-360);
    photoFrame_ = frame;
    photo_ = photo;

    frame->runAction(Spawn::create({RotateTo::create(0.3f, 0), ScaleTo::create(0.3f, 0.95f * sx, 0.95f * sy)}));
    photo->runAction(Spawn::create({Sequence::create({RotateTo::create(0.2f, 0), ScaleTo::create(0.2f, 0.93f)}),
                                    CallFunc::create([this] { enableMenu2(); })}));

    // The photo keeps the picture rectangle of "last-bg1.png": the capture is fitted to it, so
    // the whole screen shows in the frame whatever the screen's size.
    engine::Size box = photo->contentSize();
    if (!picture.empty() && box.width >= 1 && box.height >= 1 &&
        (picture.width != int(box.width) || picture.height != int(box.height)))
        picture = picture.resized(int(box.width), int(box.height));
    if (RefPtr<engine::Texture> t = engine::Texture::fromImage(std::move(picture), kPhotoFile)) photo->setTexture(t);
}

void LastScreen::enableMenu2()
{
    unlockControls(ControlsHolder::Photo, {false, false, true});
    secondMenu_->setVisible(true);
}

void LastScreen::onSavePhoto(engine::Ref*)
{
    playEffect(kPhotoSound);
    // Success is claimed only for a photo that is whole in the writable folder.
    if (!photoReady_) {
        showMessage(kNotMadeMessage);
        return;
    }
    AdmobHelper::SaveImageAndroidJNI();
    showMessage(kSavedMessage);
}

void LastScreen::share()
{
    playClick();
    // Without this visit's photo the file at the name is missing or an earlier girl's.
    if (!photoReady_) {
        showMessage(kNotMadeMessage);
        return;
    }
    AdmobHelper::ShareImageJNI();
}

void LastScreen::onFacebook(engine::Ref*) { share(); }

void LastScreen::onTwitter(engine::Ref*) { share(); }

void LastScreen::onMail(engine::Ref*) { share(); }
