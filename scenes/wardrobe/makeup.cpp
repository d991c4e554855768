#include "scenes/wardrobe/makeup.h"

#include "app/admob_helper.h"
#include "app/dressup_girl.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "engine/actions/interval_actions.h"

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// The girl's layers, in drawing order.
enum FaceLayer { Body, Clothes, EyeShadow, Eyes, Lashes, Lenses, Hair, Lips, Blusher, Earrings, FaceLayerCount };

struct FaceLayerRow {
    const char* picture; // a pattern with one %d when index is set
    int32_t* index;
    Vec2 face;
};

const FaceLayerRow kFaceLayers[FaceLayerCount] = {
    {"1.png", nullptr, {384, 588}},
    {"clothe_1.png", nullptr, {383, 297}},
    {"shadow_%d.png", &indexEyeShadow, {398, 687}},
    {"eyes_1.png", nullptr, {384, 588}},
    {"lash_%d.png", &indexEyeLash, {397, 684}},
    {"eye_%d.png", &indexLense, {398, 673}},
    {"hair_%d.png", &indexHair, {386, 620}},
    {"lip_%d.png", &indexLips, {397, 560}},
    {"blusher_%d.png", &indexBlusher, {395, 603}},
    {"earring_%d.png", &indexEaring, {395, 541}},
};

// One makeup category: its picker row without the layer, and the layer it changes.
struct MakeupCategory {
    int count;
    float restScale, pulseScale;
    FaceLayer layer;
    int32_t* index;
    const char* sound;
};

const MakeupCategory kCategories[] = {
    {18, 0.95f, 0.85f, Lips, &indexLips, "bracelet.mp3"},
    {14, 0.85f, 0.8f, Blusher, &indexBlusher, "crown.mp3"},
    {15, 0.88f, 0.8f, EyeShadow, &indexEyeShadow, "bracelet.mp3"},
    {16, 0.65f, 0.6f, Earrings, &indexEaring, "crown.mp3"},
    {15, 0.7f, 0.65f, Lenses, &indexLense, "bracelet.mp3"},
    {15, 1.0f, 0.95f, Lashes, &indexEyeLash, "necklace.mp3"},
    {15, 1.0f, 0.95f, Hair, &indexHair, "necklace.mp3"},
};

// Bar places of category buttons 1 to 7; 1 to 4 make the first page.
const std::vector<Vec2> kBarPlaces = {{185, 67}, {320, 67}, {455, 67}, {590, 67}, {234, 67}, {384, 67}, {534, 67}};
constexpr size_t kFirstPageButtons = 4;
// Where buttons 5 to 7 wait below the screen until the bar is first switched.
const Vec2 kSecondPageStart[] = {{384, -250}, {580, -250}, {200, -250}};
// The x, in pixels, where the buttons of the page not shown wait.
constexpr float kBarWaitX = -200;
constexpr uint8_t kDimArrow = 100;

const PickerLayout kLayout{
    .buttonPattern = "make_btn%d.png",
    .rowHeights = {685, 525, 365},
    .panelY = 525,
    .panelScaleY = 1,
    .panelZ = 0,
    .panelShownByOpacity = true,
    .itemZ = 0,
    .upPlace = {695, 796},
    .downPlace = {695, 258},
    .buttonPulseLow = 0.95f,
    .buttonPulseHigh = 1,
};

} // namespace

RefPtr<Makeup> Makeup::create() { return buildLayer<Makeup>(); }

RefPtr<engine::Scene> Makeup::createScene() { return sceneWithLayer<Makeup>(); }

Makeup::Makeup() : WardrobeLayer(kMakeupControls, kLayout) {}

Makeup::~Makeup() = default;

bool Makeup::init()
{
    if (!Layer::init()) return false;
    AdmobHelper::showAd();
    for (auto [index, value] : {std::pair{&indexEye, 1}, {&indexHair, 1}, {&indexBlusher, 1}, {&indexEaring, 1},
                                {&indexEyeShadow, 2}, {&indexEyeLash, 1}, {&indexLense, 1}, {&indexLips, 3}})
        if (*index == 0) *index = value;
    itemIndex = 0;
    computeGrid();

    background_ = addStretched("makeup_bg.png", {384, 512});
    addGirl();
    table_ = addStretched("table.png", {384, 77});
    addPanel();
    addCategories();

    addTouchListener();
    addMenuItem();
    scheduleCheck();
    addKeyListener();
    return true;
}

void Makeup::addGirl()
{
    girl_.clear();
    for (const FaceLayerRow& row : kFaceLayers) {
        RefPtr<Sprite> s = Sprite::create(row.index ? itemPicture(row.picture, *row.index) : std::string(row.picture));
        s->setPosition(row.face.x * sx, (row.face.y - faceOffsetY) * sa);
        s->setScale(sa);
        addChild(s, 0);
        girl_.push_back(s.get());
    }
}

void Makeup::addCategories()
{
    std::vector<PickerCategory> categories;
    for (const MakeupCategory& m : kCategories) {
        const FaceLayerRow& row = kFaceLayers[m.layer];
        categories.push_back({.count = m.count,
                              .thumbnailPattern = "btn_%d_thumb_%d.png",
                              .restScale = m.restScale,
                              .pulseScale = m.pulseScale,
                              .target = girl_[m.layer],
                              .picturePattern = row.picture,
                              .lookIndex = m.index,
                              .sound = m.sound});
    }
    addPickerItems(std::move(categories), kBarPlaces);
    for (size_t i = kFirstPageButtons; i < categoryButtons_.size(); ++i)
        categoryButtons_[i]->setPosition(at(kSecondPageStart[i - kFirstPageButtons]));
}

void Makeup::addMenuItem()
{
    addSettingsMenu();
    RefPtr<ImageButton> prev = makeButton("up_btn.png", &Makeup::onPrevItem);
    RefPtr<ImageButton> next = makeButton("up_btn.png", &Makeup::onNextItem);
    prev->setRotation(-90);
    next->setRotation(90);
    prev->setPosition(at(48, 90));
    next->setPosition(at(720, 90));
    prev->setScale(sm);
    next->setScale(sm);
    addWardrobeMenu({prev, next});
    prev->setOpacity(kDimArrow);
    prevItemButton_ = prev.get();
    nextItemButton_ = next.get();
}

void Makeup::showBarPage(bool second)
{
    for (size_t i = 0; i < categoryButtons_.size(); ++i) {
        bool shown = (i >= kFirstPageButtons) == second;
        Vec2 place = categoryPlaces_[i];
        categoryButtons_[i]->runAction(engine::MoveTo::create(0, shown ? place : Vec2{kBarWaitX, place.y}));
    }
    secondBarPage_ = second;
    nextItemButton_->setOpacity(second ? kDimArrow : 255);
    prevItemButton_->setOpacity(second ? 255 : kDimArrow);
}

void Makeup::onNextItem(engine::Ref*)
{
    playClick();
    if (secondBarPage_) return;
    pulseArrow(nextItemButton_);
    showBarPage(true);
}

void Makeup::onPrevItem(engine::Ref*)
{
    playClick();
    if (!secondBarPage_) return;
    pulseArrow(prevItemButton_);
    showBarPage(false);
}
