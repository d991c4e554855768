/*
 * Builds the makeup screen and pages its bar of seven category buttons. The category table
 * supplies each button's place and the face layer it changes, and the layer's number also finds
 * the sprite in girl_ and the picture row in kGirl. init fills in missing choices before the girl
 * is built, and builds her before the categories that point to her sprites. The arrows then only
 * move existing buttons between their places and a waiting spot off the screen, with
 * secondBarPage_ telling which page is shown. sheetPictures lists the same look without building
 * or changing anything.
 */
#include "scenes/wardrobe/makeup.h"

#include "app/admob_helper.h"
#include "app/controls_sheet.h"
#include "app/dressup_girl.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/layer_factory.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "scenes/wardrobe/makeup_sheet.h"

#include <array>

using engine::ImageButton;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

using namespace makeup_sheet;

// The header and the sheet each state the row the face units start from; the build stops if one is
// changed without the other.
static_assert(kFaceFrom == Makeup::faceOffsetY);

// The look the screen starts from where the child has not chosen yet.
const std::pair<int32_t*, int32_t> kLookDefaults[] = {{&indexEye, 1},    {&indexHair, 1},      {&indexBlusher, 1},
                                                      {&indexEaring, 1}, {&indexEyeShadow, 2}, {&indexEyeLash, 1},
                                                      {&indexLense, 1},  {&indexLips, 3}};

// The item a look index shows once the screen is built.
int32_t shownItem(const int32_t* index)
{
    // Foretells what init will set: an eye shadow index of 0 gives 2 and a lips index of 0 gives
    // 3, while any index other than 0 is returned unchanged.
    for (auto [look, value] : kLookDefaults)
        if (look == index && *look == 0) return value;
    return *index;
}

// One makeup category, one button of the bar: its picker row without the layer, the layer it
// changes, and the button's place on its page of the bar.
struct MakeupCategory {
    int count;
    float restScale, pulseScale;
    FaceLayer layer;
    // Has to be the same index the layer's row in kGirl names, because the picker gets it from
    // here and sheetPictures reads it from there.
    int32_t* index;
    const char* sound;
    Vec2 barPlace;
    bool secondPage = false;
    // Where a second page's button waits below the screen until the bar is first switched.
    Vec2 waitsAt{};
};

// The position in this table is also the index into categoryButtons_ and categoryPlaces_, so the
// rows must stay in the order the buttons are made. The first four form page one, the last three
// page two.
const MakeupCategory kCategories[] = {
    {18, 0.95f, 0.85f, Lips, &indexLips, "bracelet.mp3", {185, 67}},
    {14, 0.85f, 0.8f, Blusher, &indexBlusher, "crown.mp3", {320, 67}},
    {15, 0.88f, 0.8f, EyeShadow, &indexEyeShadow, "bracelet.mp3", {455, 67}},
    {16, 0.65f, 0.6f, Earrings, &indexEaring, "crown.mp3", {590, 67}},
    {15, 0.7f, 0.65f, Lenses, &indexLense, "bracelet.mp3", {234, 67}, true, {384, -250}},
    {15, 1.0f, 0.95f, Lashes, &indexEyeLash, "necklace.mp3", {384, 67}, true, {580, -250}},
    {15, 1.0f, 0.95f, Hair, &indexHair, "necklace.mp3", {534, 67}, true, {200, -250}},
};
// The x, in pixels, where the buttons of the page not shown wait.
constexpr float kBarWaitX = -200;
constexpr uint8_t kDimArrow = 100;

const PickerLayout kLayout{
    .buttonPattern = kCategoryButtons,
    .rowHeights = {685, 525, 365},
    .panel = kPanel,
    .panelScaleY = 1,
    .panelShownByOpacity = true,
    .itemZ = 0,
    .up = kUp,
    .down = kDown,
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
    // Writes the starting look into the saved indexes, but only where they are 0, and before
    // addGirl, whose rows point to those indexes.
    for (auto [index, value] : kLookDefaults)
        if (*index == 0) *index = value;
    itemIndex = 0;
    computeGrid();

    // On a screen taller than 3:4 she rises with the table's top, which the grid stretches.
    setLift({kFaceFrom, kTableTop * (sy - closeUpScale(*this))});
    background_ = addPicture(kBackground);
    // Added between the background and the table: they share one z, so the order of adding puts
    // her in front of the one and behind the other.
    addGirl();
    table_ = addPicture(kTable);
    addPanel();
    addCategories();

    addTouchListener();
    addMenuItem();
    scheduleCheck();
    addKeyListener();
    return true;
}

std::vector<std::string> Makeup::sheetPictures()
{
    std::vector<std::string> files = sheetFiles(std::array{kBackground});
    // Goes through shownItem because the indexes may still be 0 here; with the eye shadow not
    // chosen, the list gets shadow_2.png.
    for (const PictureRow& row : kGirl) addFiles(files, {pictureFile(row, &shownItem)});
    addFiles(files, sheetFiles(std::array{kTable}));
    std::vector<PickerThumbnails> thumbnails;
    for (const MakeupCategory& m : kCategories) thumbnails.push_back({kThumbnails, m.count});
    addFiles(files, pickerPictures(kLayout, thumbnails));
    addFiles(files, controls_sheet::settingsMenuPictures());
    addFiles(files, sheetFiles({}, kBarArrows));
    return files;
}

// The sprites come in the order of kGirl, which lets girl_ be indexed by FaceLayer.
void Makeup::addGirl() { girl_ = addPictures(kGirl); }

void Makeup::addCategories()
{
    std::vector<PickerCategory> categories;
    std::vector<Vec2> barPlaces;
    for (const MakeupCategory& m : kCategories) {
        // Second page buttons hand over their place on the bar too, not the one where they wait,
        // so showBarPage can bring them there later.
        barPlaces.push_back(m.barPlace);
        const PictureRow& row = kGirl[m.layer];
        categories.push_back({.count = m.count,
                              .thumbnailPattern = kThumbnails,
                              .restScale = m.restScale,
                              .pulseScale = m.pulseScale,
                              .target = girl_[m.layer],
                              .picturePattern = row.file,
                              .lookIndex = m.index,
                              .sound = m.sound});
    }
    addPickerItems(std::move(categories), barPlaces);
    // Runs after addPickerItems, which makes the buttons. The lenses, for example, belong at (234,
    // 67) but start at (384, -250), below the screen.
    for (size_t i = 0; i < std::size(kCategories); ++i)
        if (kCategories[i].secondPage) categoryButtons_[i]->setPosition(at(kCategories[i].waitsAt));
}

void Makeup::addMenuItem()
{
    addSettingsMenu();
    RefPtr<ImageButton> prev = makeButton(kBarArrows[PrevBarPage], &Makeup::onPrevItem);
    RefPtr<ImageButton> next = makeButton(kBarArrows[NextBarPage], &Makeup::onNextItem);
    addWardrobeMenu({prev, next});
    // Dimmed from the start to match secondBarPage_, which begins as false.
    prev->setOpacity(kDimArrow);
    // Plain pointers that own nothing; the two buttons must be kept alive by the menu they were
    // given to.
    prevItemButton_ = prev.get();
    nextItemButton_ = next.get();
}

void Makeup::showBarPage(bool second)
{
    for (size_t i = 0; i < std::size(kCategories); ++i) {
        // A button is shown when its page is the one asked for: with second true the lenses go to
        // their place and the lips go to x -200.
        bool shown = kCategories[i].secondPage == second;
        Vec2 place = categoryPlaces_[i];
        // A move of 0 seconds is a jump. Only x changes for a waiting button; it keeps the height
        // of its own place.
        categoryButtons_[i]->runAction(engine::MoveTo::create(0, shown ? place : Vec2{kBarWaitX, place.y}));
    }
    secondBarPage_ = second;
    nextItemButton_->setOpacity(second ? kDimArrow : 255);
    prevItemButton_->setOpacity(second ? 255 : kDimArrow);
}

void Makeup::onNextItem(engine::Ref*)
{
    playClick();
    // The click is heard even on the dimmed arrow, but when page two is already shown nothing
    // pulses or moves.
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
