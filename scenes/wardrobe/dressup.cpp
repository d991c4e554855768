/*
 * Builds the dress-up screen and joins its clothing table to the girl's layers. Each category
 * names a layer, and that layer's row supplies the picture pattern and the look index, so the
 * picker changes the same sprite and the same saved number the girl is built from. init first
 * fills in missing choices, then builds the girl, and only then the categories, which hold
 * pointers to her sprites. sheetPictures can run before any screen exists, so it works out the
 * starting look without changing it.
 */
#include "scenes/wardrobe/dressup.h"

#include "app/controls_sheet.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "scenes/wardrobe/dressup_sheet.h"

#include <array>

using engine::FadeTo;
using engine::RefPtr;
using engine::Sequence;
using engine::Sprite;
using engine::Vec2;

namespace {

// One clothing category: its picker row without the layer, and the girl's layer it changes.
struct DressupCategory {
    int count;
    const char* thumbnailPattern;
    float restScale;
    GirlLayer layer;
    const char* sound;
};

// A touched thumbnail shrinks by 0.05·sm.
constexpr float kPulseDepth = 0.05f;

// The order counts: addCategories attaches its extra effects by position (0 dress, 1 hair, 4 bag,
// 5 hat) and places the buttons from top to bottom in this order.
const DressupCategory kCategories[] = {
    {20, "dress_%d_thumb_%d.png", 0.8f, GirlLayer::Dress, "bracelet.mp3"},
    {15, "hair_%d_thumb_%d.png", 1.0f, GirlLayer::Hair, "crown.mp3"},
    {20, "necklace_%d_thumb_%d.png", 0.95f, GirlLayer::Necklace, "bracelet.mp3"},
    {14, "shoe_%d_thumb_%d.png", 0.95f, GirlLayer::Shoes, "crown.mp3"},
    {14, "bag_%d_thumb_%d.png", 0.9f, GirlLayer::Bag, "bracelet.mp3"},
    {13, "hat_%d_thumb_%d.png", 1.0f, GirlLayer::Hat, "necklace.mp3"},
};

using namespace dressup_sheet;

// The fade begins at 150 of 255, about 59 percent, so a newly chosen item is never fully
// invisible.
constexpr uint8_t kFadeFrom = 150;

const PickerLayout kLayout{
    .buttonPattern = kCategoryButtons,
    .rowHeights = {625, 465, 305},
    .panel = kPanel,
    .panelScaleY = kPanelScaleY,
    .panelShownByOpacity = false,
    .itemZ = 10,
    .up = kUp,
    .down = kDown,
    .buttonPulseLow = 0.85f,
    .buttonPulseHigh = 0.9f,
};

// The clothes the screen starts from where the child has not chosen yet: the first of each.
int32_t* const kFirstItemLooks[] = {&indexDress, &indexNecklash, &indexShoes, &indexFlower, &indexTiara, &indexHat};

// The item a look index shows once the screen is built.
int32_t shownItem(const int32_t* index)
{
    // Mirrors the defaults of init without writing them: a listed index at 0 gives 1, one at 7
    // gives 7. An index not in the list comes back as it is, even when 0.
    for (const int32_t* look : kFirstItemLooks)
        if (look == index && *look == 0) return 1;
    return *index;
}

// Indexes the table by the layer's number, so its rows must stand in the order of GirlLayer.
const GirlLayerRow& rowOf(GirlLayer layer) { return kDressupGirlLayers[size_t(layer)]; }

} // namespace

RefPtr<Dressup> Dressup::create() { return buildLayer<Dressup>(); }

RefPtr<engine::Scene> Dressup::createScene() { return sceneWithLayer<Dressup>(); }

Dressup::Dressup() : WardrobeLayer(kDressupControls, kLayout) {}

Dressup::~Dressup() = default;

bool Dressup::init()
{
    if (!Layer::init()) return false;
    // Only 0 counts as not chosen; an earlier choice is kept. This comes before the girl is built,
    // so that she starts with an item in each of these places.
    for (int32_t* index : kFirstItemLooks)
        if (*index == 0) *index = 1;
    computeGrid();

    background_ = addPicture(kBackground);
    girl_ = addDressupGirl(*this, GirlPlacement(*this), true);
    girl_[GirlLayer::Blusher]->setVisible(false);
    // The look is kept whole from visit to visit and game to game: the hat too, once one was chosen.
    girl_[GirlLayer::Hat]->setVisible(hatChosen);

    addPanel();
    // Needs girl_ filled, since each category takes its target sprite from there.
    addCategories();
    addTouchListener();
    addMenuItem();
    scheduleCheck();
    addKeyListener();
    return true;
}

std::vector<std::string> Dressup::sheetPictures()
{
    // The files are gathered in the order init builds the screen, with the hearts last because
    // they appear only on a touch.
    std::vector<std::string> files = sheetFiles(std::array{kBackground});
    addFiles(files, dressupGirlPictures(true, &shownItem));

    std::vector<PickerThumbnails> thumbnails;
    for (const DressupCategory& d : kCategories) thumbnails.push_back({d.thumbnailPattern, d.count});
    addFiles(files, pickerPictures(kLayout, thumbnails));
    addFiles(files, controls_sheet::settingsMenuPictures());
    addFiles(files, {kHearts.picture});
    return files;
}

void Dressup::fadeIn(Sprite* layer)
{
    layer->runAction(Sequence::create({FadeTo::create(0, kFadeFrom), FadeTo::create(1.0f, 255)}));
}

void Dressup::addCategories()
{
    std::vector<PickerCategory> categories;
    for (const DressupCategory& d : kCategories) {
        const GirlLayerRow& row = rowOf(d.layer);
        // The pulse scale is derived from the rest scale: the dress goes from 0.8 to 0.75, the hat
        // from 1.0 to 0.95.
        categories.push_back({.count = d.count,
                              .thumbnailPattern = d.thumbnailPattern,
                              .restScale = d.restScale,
                              .pulseScale = d.restScale - kPulseDepth,
                              .target = girl_[d.layer],
                              .picturePattern = row.picture.file,
                              .lookIndex = row.picture.item,
                              .sound = d.sound});
    }
    Sprite* hair = girl_[GirlLayer::Hair];
    Sprite* bag = girl_[GirlLayer::Bag];
    Sprite* hat = girl_[GirlLayer::Hat];
    // Read once here, so the hearts keep to this spot even if the model were moved later.
    Vec2 heartsAt = girl_.model->position();
    categories[0].afterPulse = [this, heartsAt] { scheduleParticalEffect(kHearts.file, heartsAt); };
    categories[1].beforePulse = [hair] { fadeIn(hair); };
    categories[4].afterPulse = [bag] {
        bag->setVisible(true);
        fadeIn(bag);
    };
    // Showing the sprite serves this visit; hatChosen serves the next one, where init hides the
    // hat unless it is set.
    categories[5].beforePulse = [hat] {
        hat->setVisible(true);
        hatChosen = true;
    };

    std::vector<Vec2> places;
    // Six places in one column, 110 apart: c = 1 gives y 110·6 + 90 = 750, c = 6 gives 200.
    for (int c = 1; c <= int(categories.size()); ++c) places.push_back({65, float(110 * (7 - c) + 90)});
    // The list is moved away here, so the effects above have to be attached before this call.
    addPickerItems(std::move(categories), places);
}

void Dressup::addMenuItem()
{
    addSettingsMenu();
    addWardrobeMenu({});
}
