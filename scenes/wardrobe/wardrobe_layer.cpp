/*
 * Builds and runs a three-row item picker. addPickerItems creates the thumbnails off-screen and
 * the category buttons, and addWardrobeMenu the buttons around them. A touch goes through
 * onTouchesBegan to chooseCategory, which puts a category's first three thumbnails in their slots,
 * or to putOn, which swaps the texture of the target sprite. The page buttons change page_ and let
 * showPage move the thumbnails. The panel, items and menu must all be added before the first
 * touch, because chooseCategory uses them without a null check. Categories and items are numbered
 * from 1, vectors from 0.
 */
#include "scenes/wardrobe/wardrobe_layer.h"

#include "app/dressup_girl.h"
#include "app/finger_size.h"
#include "app/game_sound.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "scenes/wardrobe/wardrobe_sheet.h"

#include <algorithm>

using engine::CallFunc;
using engine::ImageButton;
using engine::MoveTo;
using engine::RefPtr;
using engine::ScaleTo;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kPageSound = "buttondown.mp3";
constexpr int kWardrobeMenuZ = 12;
constexpr int kParticleZ = 15;
constexpr float kPulseHalf = 0.15f;
constexpr float kNextPressHalf = 0.2f;
constexpr float kBackNextScale = wardrobe_sheet::kNext.scale;
constexpr int kArrowPulseTag = 0x61;

// Both scales are absolute, so callers multiply by sm themselves. The node ends at `high`, after
// two halves of 0.15 s.
void pulseTo(engine::Node* node, float low, float high)
{
    node->runAction(Sequence::create({ScaleTo::create(kPulseHalf, low), ScaleTo::create(kPulseHalf, high)}));
}

} // namespace

// The layout is kept by reference, not copied, so it must outlive the layer.
WardrobeLayer::WardrobeLayer(const ScreenControls& controls, const PickerLayout& layout)
    : ScreenLayer(controls), layout_(layout)
{
}

std::vector<std::string> WardrobeLayer::pickerPictures(const PickerLayout& layout,
                                                       const std::vector<PickerThumbnails>& thumbnails)
{
    std::vector<std::string> files{pictureFile(layout.panel)};
    // Files are named with one-based numbers: two categories of 2 and 1 items give (1,1), (1,2),
    // (2,1).
    for (size_t i = 0; i < thumbnails.size(); ++i)
        for (int j = 1; j <= thumbnails[i].count; ++j)
            files.push_back(engine::format(thumbnails[i].pattern, int(i) + 1, j));
    for (size_t i = 0; i < thumbnails.size(); ++i) files.push_back(itemPicture(layout.buttonPattern, int(i) + 1));
    std::vector<std::string> menu;
    for (const ButtonRow* b : {&wardrobe_sheet::kBack, &wardrobe_sheet::kNext, &layout.up, &layout.down})
        menu.push_back(b->file);
    addFiles(files, menu);
    return files;
}

void WardrobeLayer::addPanel()
{
    panel_ = addPicture(layout_.panel);
    panel_->setScaleY(layout_.panelScaleY * sy);
    panel_->setFlippedX(true);
    // This hides the panel only in opacity mode; chooseCategory later raises it to 255.
    if (layout_.panelShownByOpacity) panel_->setOpacity(0);
}

void WardrobeLayer::addPickerItems(std::vector<PickerCategory> categories, const std::vector<Vec2>& buttonPlaces)
{
    categories_ = std::move(categories);
    int most = 0;
    // Counts are read from the member, since the parameter has just been moved from.
    for (const PickerCategory& cat : categories_) most = std::max(most, cat.count);
    slots_.clear();
    // There are as many slots as the largest category has items, so slot(j) is valid for each
    // item. The three rows repeat: k = 1, 4, 7 take the first height and k = 5 the second, as (5 -
    // 1) % 3 is 1.
    for (int k = 1; k <= most; ++k) slots_.push_back(at(705, layout_.rowHeights[size_t((k - 1) % 3)]));

    // A thumbnail whose picture is missing is left out: its item cannot be touched.
    thumbs_.assign(categories_.size(), {});
    for (size_t i = 0; i < categories_.size(); ++i) {
        const PickerCategory& cat = categories_[i];
        int c = int(i) + 1;
        for (int j = 1; j <= cat.count; ++j) {
            RefPtr<Sprite> t = Sprite::create(engine::format(cat.thumbnailPattern, c, j));
            if (!t->texture()) {
                // The null holds the item's place, so index j - 1 still means item j. Whoever
                // walks thumbs_ has to test for it.
                thumbs_[i].push_back(nullptr);
                continue;
            }
            t->setPosition(offScreen(slot(c).y));
            t->setScale(cat.restScale * sm);
            addChild(t, layout_.itemZ);
            // A plain pointer is stored; once `t` goes out of scope, the sprite lives on as a
            // child of the layer.
            thumbs_[i].push_back(t.get());
        }
    }

    categoryButtons_.clear();
    categoryPlaces_.clear();
    for (size_t i = 0; i < categories_.size(); ++i) {
        RefPtr<Sprite> b = Sprite::create(itemPicture(layout_.buttonPattern, int(i) + 1));
        // A category without a place in the list gets a default Vec2.
        Vec2 place = i < buttonPlaces.size() ? at(buttonPlaces[i]) : Vec2{};
        b->setPosition(place);
        b->setScale(sm);
        addChild(b, layout_.itemZ);
        categoryButtons_.push_back(b.get());
        categoryPlaces_.push_back(place);
    }
    // Category 0 means that nothing has been chosen yet.
    category_ = itemCount_ = page_ = 0;
}

void WardrobeLayer::addWardrobeMenu(const std::vector<RefPtr<ImageButton>>& leading)
{
    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const auto& item : leading) menu->addItem(item);

    RefPtr<ImageButton> back = makeButton(wardrobe_sheet::kBack, &WardrobeLayer::onPrevScene);
    RefPtr<ImageButton> next = makeButton(wardrobe_sheet::kNext, &WardrobeLayer::onNextScene);
    partFrom(*this, *next, *back, kBackNextScale);
    RefPtr<ImageButton> up = makeButton(layout_.up, &WardrobeLayer::onUP);
    RefPtr<ImageButton> down = makeButton(layout_.down, &WardrobeLayer::onDown);
    for (const auto& item : {back, next, up, down}) menu->addItem(item);
    // Down stays disabled until chooseCategory enables it, as there is no category to page through
    // before that.
    down->setEnabled(false);

    addChild(menu, kWardrobeMenuZ);
    secondMenu_ = menu.get();
    backButton_ = back.get();
    nextButton_ = next.get();
    upButton_ = up.get();
    downButton_ = down.get();
}

void WardrobeLayer::pulseArrow(engine::Node* node)
{
    // A press during a pulse starts again from the rest size, so the button always ends at it.
    node->stopActionByTag(kArrowPulseTag);
    // The rest size is computed afresh, not read from the node, whose scale may be halfway through
    // a pulse.
    const float rest = buttonSm(*this, *node, 1);
    node->setScale(rest);
    auto pulse = Sequence::create({ScaleTo::create(kPulseHalf, 0.95f * rest), ScaleTo::create(kPulseHalf, rest)});
    pulse->setTag(kArrowPulseTag);
    node->runAction(pulse);
}

void WardrobeLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (touches.empty() || !touches.front()) return;
    noteTouch(touches, "X= %f  and  Y=%f");
    const Vec2 touchPoint = lastTouchPoint();

    // Neither loop stops at its first hit: the later of two overlapping hits decides.
    for (size_t i = 0; i < categoryButtons_.size(); ++i) {
        Sprite* b = categoryButtons_[i];
        if (b->isVisible() && b->boundingBox().containsPoint(touchPoint)) chooseCategory(int(i) + 1);
    }
    // chooseCategory moves thumbnails at once, so this loop already sees the new category's
    // places. Thumbnails parked off-screen are out of a touch's reach.
    for (size_t i = 0; i < thumbs_.size(); ++i)
        for (size_t k = 0; k < thumbs_[i].size(); ++k)
            if (Sprite* t = thumbs_[i][k]; t && t->boundingBox().containsPoint(touchPoint))
                putOn(int(i) + 1, int(k) + 1);
}

void WardrobeLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) { followTouch(touches); }

// Nothing is left to do on release: choices are made when the touch begins.
void WardrobeLayer::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}

void WardrobeLayer::chooseCategory(int c)
{
    if (layout_.panelShownByOpacity) panel_->setOpacity(255);
    else panel_->setVisible(true);
    downButton_->setVisible(true);
    downButton_->setEnabled(true);
    playClick();
    page_ = 0;
    upButton_->setVisible(false);
    category_ = c;
    pulseTo(categoryButtons_[size_t(c - 1)], layout_.buttonPulseLow * sm, layout_.buttonPulseHigh * sm);
    itemCount_ = categories_[size_t(c - 1)].count;
    // Thumbnails of all categories are parked, so none of the previous category or page stays
    // behind.
    for (const auto& items : thumbs_)
        for (Sprite* t : items)
            if (t) t->setPosition(offScreen(0));
    const auto& items = thumbs_[size_t(c - 1)];
    // Only page 0 is laid out here. A category with two items stops at j = 2.
    for (int j = 1; j <= 3 && j <= int(items.size()); ++j)
        if (Sprite* t = items[size_t(j - 1)]) t->setPosition(slot(j));
}

void WardrobeLayer::putOn(int c, int j)
{
    PickerCategory& cat = categories_[size_t(c - 1)];
    // A full-size picture that cannot be loaded leaves the girl and the index as they were (the
    // texture cache has logged the file).
    RefPtr<engine::Texture> picture = engine::Engine::get().textures().load(itemPicture(cat.picturePattern, j));
    // A category without a target ignores the touch: no sound, no recorded index, no pulse.
    if (!picture || !cat.target) return;
    playEffect(cat.sound);
    cat.target->setTexture(picture);
    *cat.lookIndex = j;
    // The hook runs after the texture and the index are set, so it can rely on the new item.
    if (cat.beforePulse) cat.beforePulse();
    // Thumbnail j has to exist here; onTouchesBegan passes only those that are not null.
    pulseTo(thumbs_[size_t(c - 1)][size_t(j - 1)], cat.pulseScale * sm, cat.restScale * sm);
    if (cat.afterPulse) cat.afterPulse();
}

void WardrobeLayer::showPage()
{
    const auto& items = thumbs_[size_t(category_ - 1)];
    for (int j = 1; j <= int(items.size()); ++j) {
        Sprite* t = items[size_t(j - 1)];
        if (!t) continue;
        // Items 1 to 3 are on page 0 and 4 to 6 on page 1: for j = 4, (4 - 1) / 3 is 1.
        bool onPage = (j - 1) / 3 == page_;
        t->runAction(MoveTo::create(0, onPage ? slot(j) : offScreen(slot(j).y)));
    }
}

void WardrobeLayer::onDown(engine::Ref*)
{
    playEffect(kPageSound);
    pulseArrow(downButton_);
    int last = lastPage(itemCount_);
    // Seven items give last = 2, six give 1. With no category chosen the count is 0 and last is
    // -1, so neither test against it passes and showPage is not reached.
    if (page_ < last) {
        ++page_;
        showPage();
    }
    if (page_ == last) downButton_->setVisible(false);
    if (page_ > 0) upButton_->setVisible(true);
}

void WardrobeLayer::onUP(engine::Ref*)
{
    playEffect(kPageSound);
    pulseArrow(upButton_);
    if (page_ > 0) {
        --page_;
        showPage();
    }
    if (page_ == 0) upButton_->setVisible(false);
    if (page_ < lastPage(itemCount_)) downButton_->setVisible(true);
}

void WardrobeLayer::onNextScene(engine::Ref*)
{
    // When takeWayOut returns false the press is dropped whole: no click, no animation, no
    // Next_Wait.
    if (!takeWayOut()) return;
    playClick();
    // The button dips to 0.6 of this value and returns to 0.65 of it. Next_Wait is last in the
    // sequence, so it runs after both halves, 0.4 s in all.
    const float rest = buttonSm(*this, *nextButton_, kBackNextScale);
    nextButton_->runAction(Sequence::create({ScaleTo::create(kNextPressHalf, 0.6f * rest),
                                             ScaleTo::create(kNextPressHalf, kBackNextScale * rest),
                                             CallFunc::create([this] { Next_Wait(); })}));
}

void WardrobeLayer::scheduleParticalEffect(const std::string& name, Vec2 position)
{
    RefPtr<engine::ParticleSystem> burst = engine::ParticleSystem::create(name);
    if (!burst) return;
    burst->setPosition(position);
    burst->setScale(sm);
    addChild(burst, kParticleZ);
    // Hiding doesn't remove the burst; it stays a child of the layer.
    burst->runAction(Sequence::create({engine::DelayTime::create(1.0f), engine::Hide::create()}));
}
