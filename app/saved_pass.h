#pragma once

#include "app/screen_order.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The pass in progress in a few numbers, as it outlives the process: the girl, the screen she was
// on, every look index, the hat's choice and the spa's tray page. Its text is a small JSON object
// ({"version": 1, "girl": 1, "screen": "makeup", "look": {"indexLips": 3, ...}, ...}) that any
// host can keep: a file in the writable folder (pass_keeper.h) or a saved-state bundle.
struct SavedPass {
    static constexpr int kVersion = 1;
    // The look indices, indexEyeShadow to indexTiara as game_state.h lists them; each 0 (not set)
    // to kMaxItem.
    static constexpr std::size_t kLookCount = 14;
    static constexpr int32_t kMaxItem = 99;

    // The girl chosen on girl selection (1 or 2).
    int32_t girl = 1;
    // The last screen of the pass she was on: the spa, makeup, dress-up or the final look.
    ScreenId screen = ScreenId::Spa;
    std::array<int32_t, kLookCount> look{};
    bool hatChosen = false;
    // What the spa keeps between its visits: its tray page, 0 to 5.
    int32_t spaPage = 0;

    bool operator==(const SavedPass&) const = default;
};

// The pass as the game state holds it now, on `screen`.
SavedPass currentPass(ScreenId screen);
// Puts the pass's girl, look, hat and spa page into the game state.
void restorePass(const SavedPass& pass);

// True for the screens a pass is resumed on (the spa, makeup, dress-up and the final look).
bool isPassScreen(ScreenId screen);

// The pass as text.
std::string passText(const SavedPass& pass);
// The pass in `text`; none, with the reason in `reason`, when the text is not a pass of this
// version or holds a value out of its range.
std::optional<SavedPass> passFromText(std::string_view text, std::string* reason = nullptr);
