/*
 * Copies the running game's choices into a SavedPass and back, and turns a SavedPass into JSON
 * text and back. One table drives all four directions: row i gives the JSON key of look[i] and the
 * global it is copied from and to. Reading checks the version first, then the other values, and
 * gives a pass only when all of them hold. The game state stays untouched until restorePass writes
 * it.
 */
#include "app/saved_pass.h"

#include "app/game_state.h"
#include "app/girl_pictures.h"
#include "engine/base/event_log.h"
#include "engine/storage/settings_format.h"

#include <utility>

namespace {

// The game state's look indices, by the names the text gives them, in SavedPass::look's order.
struct LookIndex {
    const char* name;
    int32_t* index;
};
// The order matters only in memory, where look[i] belongs to row i; the text finds each index by
// its name, so renaming a row makes texts already kept unreadable.
const std::array<LookIndex, SavedPass::kLookCount> kLookIndices{{
    {"indexEyeShadow", &indexEyeShadow},
    {"indexEyeLash", &indexEyeLash},
    {"indexLense", &indexLense},
    {"indexHair", &indexHair},
    {"indexLips", &indexLips},
    {"indexBlusher", &indexBlusher},
    {"indexEaring", &indexEaring},
    {"indexDress", &indexDress},
    {"indexNecklash", &indexNecklash},
    {"indexShoes", &indexShoes},
    {"indexFlower", &indexFlower},
    {"indexHat", &indexHat},
    {"indexEye", &indexEye},
    {"indexTiara", &indexTiara},
}};

// The screens a pass stops on, by the names the text gives them.
constexpr std::array<std::pair<ScreenId, const char*>, 4> kPassScreens{{
    {ScreenId::Spa, "spa"},
    {ScreenId::Makeup, "makeup"},
    {ScreenId::Dressup, "dressup"},
    {ScreenId::LastScreen, "final"},
}};

constexpr int32_t kLastSpaPage = 5;

// Null for a screen outside the table, which is how isPassScreen tells the two kinds apart.
const char* screenName(ScreenId screen)
{
    for (const auto& [id, name] : kPassScreens)
        if (id == screen) return name;
    return nullptr;
}

// The integer under `key` when it lies in [low, high].
std::optional<int32_t> readNumber(const engine::Json& object, const char* key, int32_t low, int32_t high)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // Read wide and tested before narrowing: 4294967297 cut to 32 bits would be 1 and pass for a
    // girl.
    long long v = it->get<long long>();
    if (v < low || v > high) return std::nullopt;
    return int32_t(v);
}

std::optional<SavedPass> fail(std::string* reason, std::string why)
{
    if (reason) *reason = std::move(why);
    return std::nullopt;
}

} // namespace

bool isPassScreen(ScreenId screen) { return screenName(screen) != nullptr; }

SavedPass currentPass(ScreenId screen)
{
    SavedPass pass;
    // None chosen yet plays as the first girl.
    pass.girl = indexGirl == kSecondGirl ? kSecondGirl : kFirstGirl;
    pass.screen = screen;
    for (std::size_t i = 0; i < kLookIndices.size(); ++i) pass.look[i] = *kLookIndices[i].index;
    pass.hatChosen = hatChosen;
    pass.spaPage = itemIndex;
    return pass;
}

void restorePass(const SavedPass& pass)
{
    // The pass's screen is not put back here, as the game state written here has no place for it;
    // going there is left to the caller.
    for (std::size_t i = 0; i < kLookIndices.size(); ++i) *kLookIndices[i].index = pass.look[i];
    indexGirl = pass.girl;
    hatChosen = pass.hatChosen;
    itemIndex = pass.spaPage;
}

std::string passText(const SavedPass& pass)
{
    engine::Json look = engine::Json::object();
    for (std::size_t i = 0; i < pass.look.size(); ++i) look[kLookIndices[i].name] = pass.look[i];
    // A screen no pass stops on is written as "spa", so the text still reads back: Title goes in,
    // Spa comes out.
    const char* screen = screenName(pass.screen);
    engine::Json text{{"version", SavedPass::kVersion},    {"girl", pass.girl},
                      {"screen", screen ? screen : "spa"}, {"look", std::move(look)},
                      {"hatChosen", pass.hatChosen},       {"spaPage", pass.spaPage}};
    return text.dump(1);
}

std::optional<SavedPass> passFromText(std::string_view text, std::string* reason)
{
    engine::Json object;
    std::string why;
    if (!engine::parseSettings(text, object, &why)) return fail(reason, why);
    // A missing or non-integer version gives an empty optional, which never equals kVersion, so it
    // is refused here too.
    if (readNumber(object, "version", SavedPass::kVersion, SavedPass::kVersion) != SavedPass::kVersion)
        return fail(reason, "it is not a pass of version " + std::to_string(SavedPass::kVersion));

    SavedPass pass;
    auto girl = readNumber(object, "girl", kFirstGirl, kSecondGirl);
    auto page = readNumber(object, "spaPage", 0, kLastSpaPage);
    auto hat = object.find("hatChosen");
    auto screen = object.find("screen");
    auto look = object.find("look");
    // The kinds are checked before any get, which would throw on a value of another kind.
    if (!girl || !page || hat == object.end() || !hat->is_boolean() || screen == object.end() || !screen->is_string() ||
        look == object.end() || !look->is_object())
        return fail(reason, "a value is missing or out of its range");
    pass.girl = *girl;
    pass.spaPage = *page;
    pass.hatChosen = hat->get<bool>();

    bool known = false;
    for (const auto& [id, name] : kPassScreens)
        if (*screen == name) {
            pass.screen = id;
            known = true;
        }
    if (!known) return fail(reason, "the screen '" + screen->get<std::string>() + "' is not one a pass stops on");

    // Every index must be there: a look with 13 of the 14 is refused whole, not filled up with 0.
    for (std::size_t i = 0; i < pass.look.size(); ++i) {
        auto item = readNumber(*look, kLookIndices[i].name, 0, SavedPass::kMaxItem);
        if (!item)
            return fail(reason, std::string("the look's ") + kLookIndices[i].name + " is missing or out of its range");
        pass.look[i] = *item;
    }
    return pass;
}
