/*
 * Shows a stored list of photos as a paged grid or one at a time; large_ tells the two apart, -1
 * for the grid, otherwise an index into photos_. Arrows, swipes and taps lead to showPage or
 * showLarge, which drop the nodes on screen, build new ones and refresh the buttons. Both also
 * remove photos that fail to load from photos_, so an index is good only until the next rebuild.
 * Deleting is left to the host; a repeating check notices the changed album and reads it again.
 */
#include "scenes/album/album.h"

#include "app/admob_helper.h"
#include "app/album_way.h"
#include "app/game_sound.h"
#include "app/layer_factory.h"
#include "app/sheet_building.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "scenes/album/album_sheet.h"

#include <algorithm>
#include <cmath>

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;

namespace {

constexpr int kButtonsZ = 10;
constexpr float kAlbumPoll = 0.5f;
// A touch that moves less than this (grid units) is a tap; one that moves more sideways, a swipe.
constexpr float kSwipe = 60;

} // namespace

RefPtr<Album> Album::create() { return buildLayer<Album>(); }

RefPtr<engine::Scene> Album::createScene() { return sceneWithLayer<Album>(); }

Album::Album() : ScreenLayer(kAlbumControls) {}

Album::~Album() = default;

bool Album::init()
{
    if (!Layer::init()) return false;
    computeGrid();
    addPicture(album_sheet::kBackground);
    empty_ = addPicture(album_sheet::kEmpty);
    empty_->setOpacity(110);
    addTouchListener();
    addButtons();
    addKeyListener();
    photos_ = photo_album::list();
    albumChanges_ = photo_album::changes();
    // Has to follow addButtons and the empty picture: it ends in updateButtons, which indexes
    // buttons_ and uses empty_.
    showPage(0);
    schedule(
        "checkAlbum", [this](float) { checkAlbum(); }, kAlbumPoll);
    return true;
}

std::vector<std::string> Album::sheetPictures()
{
    using namespace album_sheet;
    // kLargeCard needs no entry of its own, as it uses the same file as kCard.
    return sheetFiles(std::array{kBackground, kEmpty, kCard}, kButtons);
}

void Album::addButtons()
{
    using namespace album_sheet;
    // By Button.
    void (Album::*const handlers[])(engine::Ref*) = {
        &Album::onBack,      &Album::onPreviousPage, &Album::onNextPage, &Album::onPreviousPhoto,
        &Album::onNextPhoto, &Album::onDelete,       &Album::onShare};
    // Checks the count only. The order must follow Button by hand, since handlers[i] is paired
    // with kButtons[i] and buttons_ is later indexed by Button.
    static_assert(std::size(handlers) == ButtonCount);
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (std::size_t i = 0; i < ButtonCount; ++i) {
        RefPtr<ImageButton> b = makeButton(kButtons[i], handlers[i]);
        buttons_.push_back(b.get());
        menu->addItem(b);
    }
    addChild(menu, kButtonsZ);
    settingsMenu_ = menu.get();
}

int Album::pageCount() const
{
    // Rounds up, with at least one page so that showPage can clamp to 0: no photos give 8 / 9 = 0,
    // raised to 1; 9 give 17 / 9 = 1; 10 give 18 / 9 = 2.
    return std::max(1, int(photos_.size() + album_sheet::kPageSize - 1) / album_sheet::kPageSize);
}

void Album::updateButtons()
{
    using namespace album_sheet;
    bool large = large_ >= 0;
    // The page arrows have the same places as delete and share, so the tests on large must keep
    // the two pairs from showing together.
    auto show = [this](Button b, bool shown) { buttons_[b]->setVisible(shown); };
    show(PagePrevious, !large && page_ > 0);
    show(PageNext, !large && page_ + 1 < pageCount());
    show(PhotoPrevious, large && large_ > 0);
    show(PhotoNext, large && large_ + 1 < int(photos_.size()));
    show(Delete, large);
    show(Share, large);
    empty_->setVisible(photos_.empty());
}

void Album::clearShown()
{
    // A thumbnail goes with its card, being its child. cards_ points to the same nodes, so both
    // lists are emptied together.
    for (engine::Node* n : shown_) n->removeFromParent();
    shown_.clear();
    cards_.clear();
}

RefPtr<Sprite> Album::photoSprite(const photo_album::AlbumPhoto& photo, bool small, float w, float h)
{
    std::string error;
    engine::Image picture = small ? engine::Image::load(photo.smallPath, &error) : engine::Image();
    // A photo whose small picture is missing or damaged is shown from the photo itself.
    if (picture.empty()) picture = engine::Image::load(photo.photoPath, &error);
    if (picture.empty()) {
        engine::logFailure("show album photo", photo.name, error);
        return nullptr;
    }
    // The smaller ratio keeps the whole photo in the box: 400 × 1000 in 188 × 250 gives min(0.47,
    // 0.25), so it is drawn 100 × 250. Read the size before the picture is moved into the texture.
    float scale = std::min(w / float(picture.width), h / float(picture.height));
    RefPtr<engine::Texture> texture = engine::Texture::fromImage(std::move(picture), photo.name);
    RefPtr<Sprite> sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (sprite) sprite->setScale(scale);
    return sprite;
}

void Album::showPage(int page)
{
    using namespace album_sheet;
    clearShown();
    large_ = -1;
    page_ = std::clamp(page, 0, pageCount() - 1);
    std::size_t slot = 0;
    // A photo that cannot be shown leaves the list, and the next takes its card.
    for (std::size_t i = std::size_t(page_) * kPageSize; i < photos_.size() && slot < std::size_t(kPageSize);) {
        RefPtr<Sprite> picture = photoSprite(photos_[i], true, kCardInsideWidth, kCardInsideHeight);
        if (!picture) {
            // i stays put because erase moves the next photo into it. Cards already made keep
            // valid indices, as they all lie before i.
            photos_.erase(photos_.begin() + std::ptrdiff_t(i));
            continue;
        }
        PictureRow row = kCard;
        // Slot 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, the place 624, 505.
        row.place = {kColumnX[slot % kColumns], kRowY[slot / kColumns]};
        Sprite* card = addPicture(row);
        engine::Size size = card->contentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        card->addChild(picture);
        shown_.push_back(card);
        cards_.push_back({card, int(i)});
        ++slot;
        ++i;
    }
    updateButtons();
}

void Album::showLarge(int index)
{
    using namespace album_sheet;
    clearShown();
    // Needs at least one photo, or the clamp's upper bound would be -1.
    large_ = std::clamp(index, 0, int(photos_.size()) - 1);
    // Back returns to the page holding this photo: index 13 is on page 13 / 9 = 1.
    page_ = large_ / kPageSize;
    RefPtr<Sprite> picture = photoSprite(photos_[std::size_t(large_)], false, kLargeWidth * sm, kLargeHeight * sm);
    if (!picture) {
        // The following photo slides into large_ and is tried next, or the new last one after the
        // clamp. Each retry has one photo fewer, so the recursion ends.
        photos_.erase(photos_.begin() + large_);
        if (photos_.empty()) showPage(0);
        else showLarge(large_);
        return;
    }
    // The card fits the photo, with its margin around it.
    Sprite* card = addPicture(kLargeCard);
    engine::Size size = card->contentSize();
    engine::Rect box = picture->boundingBox();
    float margin = 2 * kLargeMargin * sm;
    // Width and height scale separately to follow the photo's shape: with sm at 1, a photo drawn
    // 520 wide gets a card 572 wide.
    card->setScale((box.size.width + margin) / size.width, (box.size.height + margin) / size.height);
    picture->setPosition(card->position());
    // Added beside the card, not inside it, where the card's uneven scale would distort the photo.
    addChild(picture, kLargeCard.z + 1);
    shown_.push_back(card);
    shown_.push_back(picture.get());
    updateButtons();
}

void Album::checkAlbum()
{
    if (photo_album::changes() == albumChanges_) return;
    albumChanges_ = photo_album::changes();
    // Copied before the list is replaced, since large_ is an index into the old list.
    std::string shown = large_ >= 0 ? photos_[std::size_t(large_)].name : std::string();
    photos_ = photo_album::list();
    if (large_ < 0) {
        showPage(page_);
        return;
    }
    // The photo shown large was deleted: the next older one takes its place, or the page.
    auto it = std::find_if(photos_.begin(), photos_.end(), [&](const auto& p) { return p.name <= shown; });
    // Relies on names descending along the list; a photo still present finds itself. From C, B, A
    // with B deleted, A at index 1 is shown; with A deleted nothing matches, and min picks the
    // last, B.
    if (photos_.empty()) showPage(0);
    else showLarge(int(std::min<std::ptrdiff_t>(it - photos_.begin(), std::ptrdiff_t(photos_.size()) - 1)));
}

void Album::onBack(engine::Ref*)
{
    playClick();
    if (large_ >= 0) {
        showPage(page_);
        return;
    }
    if (!takeWayOut()) return;
    album_way::back();
}

void Album::onKeyReleased(engine::KeyCode key, engine::Event*)
{
    if (key == engine::KeyCode::Back) onBack(nullptr);
}

void Album::onPreviousPage(engine::Ref*)
{
    playClick();
    showPage(page_ - 1);
}

void Album::onNextPage(engine::Ref*)
{
    playClick();
    showPage(page_ + 1);
}

void Album::onPreviousPhoto(engine::Ref*)
{
    playClick();
    showLarge(large_ - 1);
}

void Album::onNextPhoto(engine::Ref*)
{
    playClick();
    showLarge(large_ + 1);
}

void Album::onDelete(engine::Ref*)
{
    playClick();
    // photos_ is not touched here; the photo leaves the screen once checkAlbum sees the change
    // count differ.
    if (large_ >= 0) AdmobHelper::deleteAlbumPhoto(photos_[std::size_t(large_)].name);
}

void Album::onShare(engine::Ref*)
{
    playClick();
    if (large_ >= 0) AdmobHelper::shareAlbumPhoto(photos_[std::size_t(large_)].name);
}

void Album::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    touchStart_.reset();
    if (noteTouch(touches, "End: X= %f  and  Y=%f")) touchStart_ = lastTouchPoint();
}

void Album::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void Album::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    // touchEnded reads touchStart_ without testing it, so an end with no noted start must stop
    // here.
    if (followTouch(touches) && touchStart_) touchEnded(lastTouchPoint());
    touchStart_.reset();
}

void Album::touchEnded(engine::Vec2 end)
{
    float dx = end.x - touchStart_->x, dy = end.y - touchStart_->y;
    // Sideways: a swipe, towards older photos to the left.
    if (std::abs(dx) > kSwipe * sm && std::abs(dx) > std::abs(dy)) {
        bool older = dx < 0;
        if (large_ >= 0 && (older ? large_ + 1 < int(photos_.size()) : large_ > 0))
            older ? onNextPhoto(nullptr) : onPreviousPhoto(nullptr);
        else if (large_ < 0 && (older ? page_ + 1 < pageCount() : page_ > 0))
            older ? onNextPage(nullptr) : onPreviousPage(nullptr);
        return;
    }
    // Steep drags stop here too: 50 across and 80 down is no swipe, but its length of 94 is over
    // 60 (sm at 1).
    if (large_ >= 0 || std::hypot(dx, dy) > kSwipe * sm) return;
    for (const auto& [card, index] : cards_)
        if (card->boundingBox().containsPoint(end)) {
            playClick();
            // showLarge empties cards_, so the loop must not go on after it.
            showLarge(index);
            return;
        }
}
