#pragma once

#include "app/screen_layer.h"
#include "app/sheet_rows.h"
#include "engine/scene/sprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One category of a screen's item picker: its items, their pictures and the girl's layer they go on.
struct PickerCategory {
    int count = 0;                          // items 1 … count
    const char* thumbnailPattern = nullptr; // two %d: the category, then the item
    float restScale = 1;                    // a thumbnail rests at restScale·sm
    float pulseScale = 1;                   // and shrinks to pulseScale·sm when touched
    engine::Sprite* target = nullptr;       // the girl's layer the item goes on
    const char* picturePattern = nullptr;   // one %d: the item
    int32_t* lookIndex = nullptr;           // records the item put on
    const char* sound = nullptr;
    // A screen's extra steps when an item is put on: before the thumbnail's pulse, and after it.
    std::function<void()> beforePulse, afterPulse;
};

// Where a screen lays its picker out, in design-grid units and multiples of sm.
struct PickerLayout {
    const char* buttonPattern = nullptr; // one %d: the category
    std::array<float, 3> rowHeights{};   // the panel's rows 1 to 3, top to bottom
    PictureRow panel;                    // the panel background, stretched; shown: see below
    float panelScaleY = 1;               // its vertical factor, a multiple of sy
    bool panelShownByOpacity = false;    // shown by opacity 255 (else by being made visible)
    int itemZ = 0;                       // thumbnails and category buttons
    ButtonRow up, down;                  // the page buttons
    float buttonPulseLow = 1, buttonPulseHigh = 1;
};

// One category's thumbnails as a sheet lists them: a pattern with two %d (the category, then
// the item) and the number of items.
struct PickerThumbnails {
    const char* pattern;
    int count;
};

// The item picker of the makeup and dress-up screens: category buttons, a panel of thumbnails
// three at a time with up and down buttons, a touch puts the item on the girl at once. Each
// screen derives from it with its own category table and layout, so each has its own state.
class WardrobeLayer : public ScreenLayer {
public:
    // Down button: the next page of the current category.
    void onDown(engine::Ref* sender);
    // Up button: the previous page.
    void onUP(engine::Ref* sender);
    // Next button: a click and a press animation, then Next_Wait.
    void onNextScene(engine::Ref* sender);
    // A particle burst from the file `name` at `position`, hidden 1.0 s later.
    void scheduleParticalEffect(const std::string& name, engine::Vec2 position);

    // Touch began: category buttons first, then thumbnails, every one containing the point.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The category shown (0 before the first choice), its item count and the page shown.
    int currentCategory() const { return category_; }
    int itemCount() const { return itemCount_; }
    int page() const { return page_; }
    // The last page of `count` items.
    static int lastPage(int count) { return (count + 2) / 3 - 1; }

protected:
    // The back button goes to the screen before the row's in the order.
    WardrobeLayer(const ScreenControls& controls, const PickerLayout& layout);

    // The pictures of the picker and the wardrobe menu, in building order, for decoding ahead.
    static std::vector<std::string> pickerPictures(const PickerLayout& layout,
                                                   const std::vector<PickerThumbnails>& thumbnails);
    // The panel background, not shown until a category is chosen.
    void addPanel();
    // Slot places, thumbnails (off-screen) and category buttons at `buttonPlaces`.
    void addPickerItems(std::vector<PickerCategory> categories, const std::vector<engine::Vec2>& buttonPlaces);
    // The wardrobe menu at z 12: `leading`, then back and next, then up and down (hidden, down
    // disabled). It is the common controls' second menu.
    void addWardrobeMenu(const std::vector<engine::RefPtr<engine::ImageButton>>& leading);

    // The pulse of the page buttons and the makeup bar's arrows: to 0.95 of the button's own
    // size, then back to it (sm, as they are built).
    void pulseArrow(engine::Node* node);
    // Puts item j of category c on the girl.
    void putOn(int c, int j);

    std::vector<engine::Sprite*> categoryButtons_;     // [c − 1]
    std::vector<engine::Vec2> categoryPlaces_;         // [c − 1], pixels
    std::vector<std::vector<engine::Sprite*>> thumbs_; // [c − 1][j − 1]; null where the picture is missing
    engine::Sprite* panel_ = nullptr;
    engine::ImageButton* upButton_ = nullptr;
    engine::ImageButton* downButton_ = nullptr;
    engine::ImageButton* backButton_ = nullptr;
    engine::ImageButton* nextButton_ = nullptr;

private:
    // Shows page_ of the current category: its items at their slot places, the others off-screen.
    void showPage();
    void chooseCategory(int c);
    engine::Vec2 slot(int j) const { return slots_[size_t(j - 1)]; }
    engine::Vec2 offScreen(float y) const { return {-1200 * sx, y}; }

    const PickerLayout& layout_;
    std::vector<PickerCategory> categories_;
    std::vector<engine::Vec2> slots_; // [k − 1], pixels
    int category_ = 0;
    int itemCount_ = 0;
    int page_ = 0;
};
