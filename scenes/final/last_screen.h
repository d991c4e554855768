#pragma once

#include "app/host_methods.h"
#include "app/screen_layer.h"
#include "engine/render/image.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The final look: the girl rebuilt from the look indices in front of one of two backgrounds. The
// top menu swaps the background, takes the photo, opens the album or starts again; each photo is
// kept in the album as well; after the photo, the photo menu saves or shares "RenderedImage.jpg"
// (always the latest photo) through the host, or goes home.
class LastScreen : public ScreenLayer {
public:
    // The photo's file in the writable folder; the host finds it by this name.
    static constexpr const char* kPhotoFile = host_methods::photoFile;
    // The message box title of the save button's answers.
    static constexpr const char* kMessageTitle = "Glimmerly by Tumblewick Studio";
    static constexpr const char* kSavedMessage = host_methods::savedMessage;
    static constexpr const char* kNotMadeMessage = "The photo could not be made.";
    // Said to a grown-up once a launch when the album's storage is nearly full, and when a photo
    // could not be kept in the album.
    static constexpr const char* kNearlyFullMessage =
        "The storage is nearly full. The album keeps every photo, but new ones may soon not fit: a grown-up "
        "can delete photos in the album or make room on the device.";
    static constexpr const char* kNotKeptMessage = "This photo could not be kept in the album: ";

    // A built final look layer; empty if building fails.
    static engine::RefPtr<LastScreen> create();
    // A new scene holding a new final look layer.
    static engine::RefPtr<engine::Scene> createScene();
    // The pictures the screen's sheet lists for the look as it is now, for decoding ahead.
    static std::vector<std::string> sheetPictures();

    LastScreen();
    ~LastScreen() override;
    std::string className() const override { return "LastScreen"; }

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Change-background button: background 1 and 2 in turn.
    void onChangeBG(engine::Ref* sender);
    // Replay button: the title screen once the button's pulse is over.
    void onReplay(engine::Ref* sender);
    // Home button of the photo menu: the title screen at once.
    void onHomePhoto(engine::Ref* sender);
    // Album button: the album, which comes back here.
    void onAlbum(engine::Ref* sender);

    // Take-photo button: captures the screen and shows the photo 0.02 s later.
    void onSaveToGallery(engine::Ref* sender);
    // Draws the scene without its menus into a render target and saves it as the photo file.
    void GenerateImage();
    // Reads the photo back and grows it onto the screen in its frame.
    void WaitToSaveFile();
    // Shows and enables the photo menu.
    void enableMenu2();
    // Save button: asks the host to save the photo and says so.
    void onSavePhoto(engine::Ref* sender);
    // Share buttons: ask the host to share the photo.
    void onFacebook(engine::Ref* sender);
    void onTwitter(engine::Ref* sender);
    void onMail(engine::Ref* sender);

    // 1 or 2: the background shown.
    int backgroundNumber() const { return backgroundNumber_; }
    // The photo file was written and read back whole on this visit.
    bool photoReady() const { return photoReady_; }

private:
    void addGirl();
    void addMenus();
    void share();
    // The picture the photo shows: the file read back, else the render target's own picture.
    engine::Image photoPicture();

    int backgroundNumber_ = 1;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* bag_ = nullptr;
    engine::Sprite* hat_ = nullptr;
    engine::ImageButton* photoButton_ = nullptr;
    engine::ImageButton* changeBgButton_ = nullptr;
    engine::Sprite* photoFrame_ = nullptr;
    engine::Sprite* photo_ = nullptr;
    // The capture, kept from the press until the photo is shown, in case the file cannot be read.
    engine::RefPtr<engine::RenderTarget> capture_;
    bool photoWritten_ = false;
    bool photoReady_ = false;
};
