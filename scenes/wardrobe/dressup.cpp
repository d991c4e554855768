#include "scenes/wardrobe/dressup.h"

#include "app/game_state.h"
#include "app/layer_factory.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"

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

const DressupCategory kCategories[] = {
    {20, "dress_%d_thumb_%d.png", 0.8f, GirlLayer::Dress, "bracelet.mp3"},
    {15, "hair_%d_thumb_%d.png", 1.0f, GirlLayer::Hair, "crown.mp3"},
    {20, "necklace_%d_thumb_%d.png", 0.95f, GirlLayer::Necklace, "bracelet.mp3"},
    {14, "shoe_%d_thumb_%d.png", 0.95f, GirlLayer::Shoes, "crown.mp3"},
    {14, "bag_%d_thumb_%d.png", 0.9f, GirlLayer::Bag, "bracelet.mp3"},
    {13, "hat_%d_thumb_%d.png", 1.0f, GirlLayer::Hat, "necklace.mp3"},
};

constexpr const char* kHearts = "Pink_Hearts.plist";
constexpr uint8_t kFadeFrom = 150;

const PickerLayout kLayout{
    .buttonPattern = "dress_btn%d.png",
    .rowHeights = {625, 465, 305},
    .panelY = 465,
    .panelScaleY = 1.05f,
    .panelZ = 10,
    .panelShownByOpacity = false,
    .itemZ = 10,
    .upPlace = {695, 750},
    .downPlace = {695, 185},
    .buttonPulseLow = 0.85f,
    .buttonPulseHigh = 0.9f,
};

const GirlLayerRow& rowOf(GirlLayer layer) { return kDressupGirlLayers[size_t(layer)]; }

} // namespace

RefPtr<Dressup> Dressup::create() { return buildLayer<Dressup>(); }

RefPtr<engine::Scene> Dressup::createScene() { return sceneWithLayer<Dressup>(); }

Dressup::Dressup() : WardrobeLayer(kDressupControls, kLayout) {}

Dressup::~Dressup() = default;

bool Dressup::init()
{
    if (!Layer::init()) return false;
    for (int32_t* index : {&indexDress, &indexNecklash, &indexShoes, &indexFlower, &indexTiara, &indexHat})
        if (*index == 0) *index = 1;
    computeGrid();

    background_ = addStretched("dress_bg.png", {384, 512});
    girl_ = addDressupGirl(*this, GirlPlacement(*this), true);
    girl_[GirlLayer::Blusher]->setVisible(false);
    girl_[GirlLayer::Hat]->setVisible(false);
    hatChosen = false;

    addPanel();
    addCategories();
    addTouchListener();
    addMenuItem();
    scheduleCheck();
    addKeyListener();
    return true;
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
        categories.push_back({.count = d.count,
                              .thumbnailPattern = d.thumbnailPattern,
                              .restScale = d.restScale,
                              .pulseScale = d.restScale - kPulseDepth,
                              .target = girl_[d.layer],
                              .picturePattern = row.pattern,
                              .lookIndex = row.index,
                              .sound = d.sound});
    }
    Sprite* hair = girl_[GirlLayer::Hair];
    Sprite* bag = girl_[GirlLayer::Bag];
    Sprite* hat = girl_[GirlLayer::Hat];
    Vec2 heartsAt = girl_.model->position();
    categories[0].afterPulse = [this, heartsAt] { scheduleParticalEffect(kHearts, heartsAt); };
    categories[1].beforePulse = [hair] { fadeIn(hair); };
    categories[4].afterPulse = [bag] {
        bag->setVisible(true);
        fadeIn(bag);
    };
    categories[5].beforePulse = [hat] {
        hat->setVisible(true);
        hatChosen = true;
    };

    std::vector<Vec2> places;
    for (int c = 1; c <= int(categories.size()); ++c) places.push_back({65, float(110 * (7 - c) + 90)});
    addPickerItems(std::move(categories), places);
}

void Dressup::addMenuItem()
{
    addSettingsMenu();
    addWardrobeMenu({});
}
