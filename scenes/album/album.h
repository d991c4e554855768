#pragma once

#include "app/photo_album.h"
#include "app/screen_layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <optional>
#include <utility>
#include <vector>

// The album of her photos, newest first: a page of big thumbnails, each her photo's small
// picture from the writable folder; a tap shows one large, the arrows or a swipe go through them.
// Deleting and sharing the large one ask a grown-up first (through the host). Back returns to the
// screen the album was opened from, or from the large photo to its page.
class Album : public ScreenLayer {
public:
    // A built album layer; empty if building fails.
    static engine::RefPtr<Album> create();
    // A new scene holding a new album layer.
    static engine::RefPtr<engine::Scene> createScene();
    // The pictures the screen's sheet lists, for decoding ahead (the photos are the album's).
    static std::vector<std::string> sheetPictures();

    Album();
    ~Album() override;
    std::string className() const override { return "Album"; }

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Back button: from the large photo to its page, else to where the album was opened.
    void onBack(engine::Ref* sender);
    // The page arrows and the large photo's arrows.
    void onPreviousPage(engine::Ref* sender);
    void onNextPage(engine::Ref* sender);
    void onPreviousPhoto(engine::Ref* sender);
    void onNextPhoto(engine::Ref* sender);
    // Delete and share of the large photo, each behind the grown-up's question.
    void onDelete(engine::Ref* sender);
    void onShare(engine::Ref* sender);

    // The photos shown, newest first (those that could not be shown are left out).
    const std::vector<photo_album::AlbumPhoto>& photos() const { return photos_; }
    int page() const { return page_; }
    // The photo shown large, or -1 on the grid.
    int largePhoto() const { return large_; }

private:
    void addButtons();
    // Reads the album again when it changed (a photo deleted by the host), keeping the place.
    void checkAlbum();
    // Shows the page `page` of the grid, or the photo `index` large.
    void showPage(int page);
    void showLarge(int index);
    void clearShown();
    void updateButtons();
    int pageCount() const;
    // The photo's picture (its small one, else the photo), fitted into a box of w × h pixels;
    // null (one log line) when neither decodes.
    engine::RefPtr<engine::Sprite> photoSprite(const photo_album::AlbumPhoto& photo, bool small, float w, float h);
    // The swipe or tap that ended at `end`.
    void touchEnded(engine::Vec2 end);

    std::vector<photo_album::AlbumPhoto> photos_;
    unsigned albumChanges_ = 0;
    int page_ = 0;
    int large_ = -1;
    engine::Sprite* empty_ = nullptr;
    // The nodes of the page or the large photo shown, and the photo of each card.
    std::vector<engine::Node*> shown_;
    std::vector<std::pair<engine::Node*, int>> cards_;
    std::vector<engine::ImageButton*> buttons_;
    std::optional<engine::Vec2> touchStart_;
};
