// The tray, one row a picture: where it lies, the page that shows it, and for a tool the drag a
// touch starts, how it goes home, and what it does on touch, move and end. Adding a tool is its
// name in TrayPart, a row here and its behaviour; building, paging and touch read the rows.
#include "scenes/spa/spa.h"

#include <algorithm>
#include <iterator>

// The checks in rowOf tie a row's position to TrayPart and the last value of its picture to its
// page, so a new row goes where its name stands in TrayPart. The touch numbers 1 to 13 are each
// used once. A tool is numbered ahead of what it belongs to, the soap with 5 before its dish with
// 6 and the mask applier with 7 before its jar with 8, so it is met first in the touch list. The
// dish and the jars name their tool as partner and no drag of their own.
constexpr TrayRow Spa::kTrayRows[] = {
    {.part = TrayPart::kShampoo,
     .picture = {"shampoo.png", Placement::Tray, {265, 110}, 1, 13, true},
     .page = 0,
     .hops = true,
     .touchOrder = 2,
     .mode = ToolMode::kHandWash,
     .touched = &Spa::takeBottle,
     .moved = &Spa::handWash,
     .ended = &Spa::endHandWash},
    {.part = TrayPart::kHand, .picture = {"spa_hand.png", Placement::Tray, {385, 525}, 1, 14, false}},
    {.part = TrayPart::kShowerHead,
     .picture = {"shower_back.png", Placement::Grid, {540, 85}, 1, 13, true},
     .page = TrayRow::kButLast,
     .touchOrder = 4,
     .mode = ToolMode::kShower,
     .touched = &Spa::takeShower,
     .moved = &Spa::shower,
     .ended = &Spa::endShower},
    {.part = TrayPart::kShower, .picture = {"shower.png", Placement::Grid, {530, 135}, 1, 15, false}},
    {.part = TrayPart::kConditioner,
     .picture = {"conditioner.png", Placement::Tray, {265, 115}, 0.95f, 13, false},
     .page = 1,
     .hops = true,
     .touchOrder = 3,
     .mode = ToolMode::kHandWash,
     .touched = &Spa::takeBottle},
    {.part = TrayPart::kSoapDish,
     .picture = {"soap-stand.png", Placement::Tray, {265, 85}, 1, 13, false},
     .page = 2,
     .touchOrder = 6,
     .partner = TrayPart::kSoap,
     .touched = &Spa::pulsePartner},
    {.part = TrayPart::kSoap,
     .picture = {"soap.png", Placement::Tray, {265, 100}, 1, 13, false},
     .page = 2,
     .hops = true,
     .touchOrder = 5,
     .mode = ToolMode::kSoap,
     .flight = Flight::kHome,
     .touched = &Spa::takeSoap,
     .moved = &Spa::soap,
     .ended = &Spa::endPainting},
    {.part = TrayPart::kMaskJar,
     .picture = {"lotion_07.png", Placement::Tray, {255, 85}, 1, 13, false},
     .page = 3,
     .touchOrder = 8,
     .partner = TrayPart::kMaskApplier,
     .touched = &Spa::pulsePartner},
    {.part = TrayPart::kMaskApplier,
     .picture = {"applier_05.png", Placement::Tray, {275, 145}, 1, 13, false},
     .page = 3,
     .touchOrder = 7,
     .mode = ToolMode::kMaskApplier,
     .flight = Flight::kHomeTurningBack,
     .overlay = &Spa::maskOverlay_,
     .touched = &Spa::takeApplier,
     .moved = &Spa::paintWithApplier,
     .ended = &Spa::endPainting},
    {.part = TrayPart::kGreenJar,
     .picture = {"lotion_04.png", Placement::Tray, {180, 90}, 1, 13, false},
     .page = 4,
     .touchOrder = 10,
     .partner = TrayPart::kGreenApplier,
     .touched = &Spa::pulsePartner},
    {.part = TrayPart::kGreenApplier,
     .picture = {"applier_04.png", Placement::Tray, {200, 150}, 1, 13, false},
     .page = 4,
     .touchOrder = 9,
     .mode = ToolMode::kGreenApplier,
     .flight = Flight::kHomeTurningBack,
     .overlay = &Spa::greenOverlay_,
     .touched = &Spa::takeApplier,
     .moved = &Spa::paintWithApplier,
     .ended = &Spa::endPainting},
    {.part = TrayPart::kPlate,
     .picture = {"green8.png", Placement::Grid, {384, 70}, 0.65f, 13, false},
     .page = 4,
     .touchOrder = 1,
     .touched = &Spa::startClockOnce},
    {.part = TrayPart::kLeftCucumber, .picture = {"cuke.png", Placement::Grid, {345, 90}, 0.65f, 13, false}, .page = 4},
    {.part = TrayPart::kRightCucumber,
     .picture = {"cuke.png", Placement::Grid, {420, 90}, 0.65f, 13, false},
     .page = 4},
    {.part = TrayPart::kTweezers,
     .picture = {"tweezers_002.png", Placement::Tray, {205, 90}, 1, 13, false},
     .page = 5,
     .touchOrder = 11,
     .mode = ToolMode::kTweezers,
     .flight = Flight::kHomeTurningBack,
     .touched = &Spa::takeTweezers,
     .moved = &Spa::pluckHairs},
    {.part = TrayPart::kSteamer,
     .picture = {"steamer_06.png", Placement::Grid, {384, 135}, 1, 13, false},
     .page = 5,
     .touchOrder = 12,
     .mode = ToolMode::kSteamer,
     .flight = Flight::kHome,
     .touched = &Spa::takeSteamer,
     .moved = &Spa::steam,
     .ended = &Spa::endSteam},
    {.part = TrayPart::kAcneRemover,
     .picture = {"acne_remover_06.png", Placement::Grid, {575, 90}, 1, 13, false},
     .page = 5,
     .touchOrder = 13,
     .mode = ToolMode::kAcneRemover,
     .flight = Flight::kHomeTurningBack,
     .touched = &Spa::takeAcneRemover,
     .moved = &Spa::burstPimples},
};

// Gives the rows a touch can start on, lowest touch number first: the plate with 1 leads, the
// shampoo with 2 follows and the acne remover with 13 ends the list. The table itself can't be
// sorted this way, because its order is bound to TrayPart.
const std::vector<const TrayRow*>& Spa::touchOrder()
{
    // Built on the first call and returned unchanged by later ones. The pointers stay valid
    // because kTrayRows is a constant table that lives as long as the program.
    static const std::vector<const TrayRow*> order = [] {
        std::vector<const TrayRow*> rows;
        for (const TrayRow& row : kTrayRows)
            if (row.touchOrder > 0) rows.push_back(&row);
        // std::sort does not keep equal elements in their old order, so two rows with the same
        // touch number would have no defined order between them.
        std::sort(rows.begin(), rows.end(),
                  [](const TrayRow* a, const TrayRow* b) { return a->touchOrder < b->touchOrder; });
        return rows;
    }();
    return order;
}

// Scans the table from the top and returns the first row with this mode. For kHandWash that is the
// shampoo's row, which names the move and end steps; the conditioner's row names neither, so it
// has to stay below the shampoo's.
const TrayRow* Spa::rowOf(ToolMode mode)
{
    // Checked while compiling, at no cost when the game runs. Row 4 is the conditioner, for
    // example, so TrayPart(4) must be kConditioner; a row put in the wrong place stops the build.
    static_assert(
        [] {
            for (size_t i = 0; i < std::size(kTrayRows); ++i)
                if (kTrayRows[i].part != TrayPart(i)) return false;
            return true;
        }(),
        "the tray's rows stand in the order of TrayPart");
    // The shampoo on page 0 and the shower head on kButLast start visible, the soap on page 2
    // starts hidden. The table's flags must give the first page by themselves, without a call to
    // showPage.
    static_assert(std::all_of(std::begin(kTrayRows), std::end(kTrayRows),
                              [](const TrayRow& row) {
                                  return row.picture.shown == (row.page == 0 || row.page == TrayRow::kButLast);
                              }),
                  "a tray picture is shown when built exactly if it is on the first page");
    // Answered before the search, so that asking for no drag can never match a row whose mode is
    // kNone.
    if (mode == ToolMode::kNone) return nullptr;
    // The rows of one drag (the two bottles' hand wash) share its behaviour: the first row has it.
    const TrayRow* row =
        std::find_if(std::begin(kTrayRows), std::end(kTrayRows), [mode](const TrayRow& r) { return r.mode == mode; });
    // A mode that no row carries gives null, so a caller has to test the result before using it.
    return row == std::end(kTrayRows) ? nullptr : row;
}
