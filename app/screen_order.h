#pragma once

#include <array>
#include <cstddef>
#include <optional>

// The game's screens by id. app/ knows the screens only by these ids; the composition root (game/)
// maps each id to the screen's maker.
enum class ScreenId { Title, GirlSelection, Spa, Makeup, Dressup, LastScreen, Album };
inline constexpr std::size_t kScreenCount = 7;

// One screen's place in the order: where its way on leads, and where its back button leads
// (none: it has no back button).
struct ScreenOrderRow {
    ScreenId id;
    ScreenId next;
    std::optional<ScreenId> back;
};

// The screen order, the one place it is written: title, girl selection, spa, makeup, dress-up,
// final photo, and the title again; the spa, makeup and dress-up have back buttons. The album opens
// from the title and the final photo and goes back to where it was opened (album_way.h).
inline constexpr std::array<ScreenOrderRow, kScreenCount> kScreenOrder{{
    {ScreenId::Title, ScreenId::GirlSelection, std::nullopt},
    {ScreenId::GirlSelection, ScreenId::Spa, std::nullopt},
    {ScreenId::Spa, ScreenId::Makeup, ScreenId::GirlSelection},
    {ScreenId::Makeup, ScreenId::Dressup, ScreenId::Spa},
    {ScreenId::Dressup, ScreenId::LastScreen, ScreenId::Makeup},
    {ScreenId::LastScreen, ScreenId::Title, std::nullopt},
    {ScreenId::Album, ScreenId::Title, std::nullopt},
}};

// The row of `id`.
constexpr const ScreenOrderRow& screenOrderRow(ScreenId id) { return kScreenOrder[std::size_t(id)]; }

// Each row stands at its id's index.
constexpr bool screenOrderIsIndexed()
{
    for (std::size_t i = 0; i < kScreenOrder.size(); ++i)
        if (std::size_t(kScreenOrder[i].id) != i) return false;
    return true;
}
static_assert(screenOrderIsIndexed());
