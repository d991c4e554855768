// The tray, one row a picture: where it lies, the page that shows it, and for a tool the drag a
// touch starts, how it goes home, and what it does on touch, move and end. Adding a tool is its
// name in TrayPart, a row here and its behaviour; building, paging and touch read the rows.
#include "scenes/spa/spa.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr TrayForm kGrid = TrayForm::kGrid;
constexpr TrayForm kTray = TrayForm::kTray;

} // namespace

constexpr TrayRow Spa::kTrayRows[] = {
    {.part = TrayPart::kShampoo, .file = "shampoo.png", .form = kTray, .place = {265, 110}, .page = 0, .hops = true,
     .touchOrder = 2, .mode = ToolMode::kHandWash, .touched = &Spa::takeBottle, .moved = &Spa::handWash,
     .ended = &Spa::endHandWash},
    {.part = TrayPart::kHand, .file = "spa_hand.png", .form = kTray, .place = {385, 525}, .z = 14},
    {.part = TrayPart::kShowerHead, .file = "shower_back.png", .form = kGrid, .place = {540, 85}, .page = TrayRow::kButLast,
     .touchOrder = 4, .mode = ToolMode::kShower, .touched = &Spa::takeShower, .moved = &Spa::shower, .ended = &Spa::endShower},
    {.part = TrayPart::kShower, .file = "shower.png", .form = kGrid, .place = {530, 135}, .z = 15},
    {.part = TrayPart::kConditioner, .file = "conditioner.png", .form = kTray, .place = {265, 115}, .scale = 0.95f, .page = 1,
     .hops = true, .touchOrder = 3, .mode = ToolMode::kHandWash, .touched = &Spa::takeBottle},
    {.part = TrayPart::kSoapDish, .file = "soap-stand.png", .form = kTray, .place = {265, 85}, .page = 2, .touchOrder = 6,
     .partner = TrayPart::kSoap, .touched = &Spa::pulsePartner},
    {.part = TrayPart::kSoap, .file = "soap.png", .form = kTray, .place = {265, 100}, .page = 2, .hops = true, .touchOrder = 5,
     .mode = ToolMode::kSoap, .flight = Flight::kHome, .touched = &Spa::takeSoap, .moved = &Spa::soap,
     .ended = &Spa::endPainting},
    {.part = TrayPart::kMaskJar, .file = "lotion_07.png", .form = kTray, .place = {255, 85}, .page = 3, .touchOrder = 8,
     .partner = TrayPart::kMaskApplier, .touched = &Spa::pulsePartner},
    {.part = TrayPart::kMaskApplier, .file = "applier_05.png", .form = kTray, .place = {275, 145}, .page = 3, .touchOrder = 7,
     .mode = ToolMode::kMaskApplier, .flight = Flight::kHomeTurningBack, .overlay = &Spa::maskOverlay_,
     .touched = &Spa::takeApplier, .moved = &Spa::paintWithApplier, .ended = &Spa::endPainting},
    {.part = TrayPart::kGreenJar, .file = "lotion_04.png", .form = kTray, .place = {180, 90}, .page = 4, .touchOrder = 10,
     .partner = TrayPart::kGreenApplier, .touched = &Spa::pulsePartner},
    {.part = TrayPart::kGreenApplier, .file = "applier_04.png", .form = kTray, .place = {200, 150}, .page = 4,
     .touchOrder = 9, .mode = ToolMode::kGreenApplier, .flight = Flight::kHomeTurningBack, .overlay = &Spa::greenOverlay_,
     .touched = &Spa::takeApplier, .moved = &Spa::paintWithApplier, .ended = &Spa::endPainting},
    {.part = TrayPart::kPlate, .file = "green8.png", .form = kGrid, .place = {384, 70}, .scale = 0.65f, .page = 4,
     .touchOrder = 1, .touched = &Spa::startClockOnce},
    {.part = TrayPart::kLeftCucumber, .file = "cuke.png", .form = kGrid, .place = {345, 90}, .scale = 0.65f, .page = 4},
    {.part = TrayPart::kRightCucumber, .file = "cuke.png", .form = kGrid, .place = {420, 90}, .scale = 0.65f, .page = 4},
    {.part = TrayPart::kTweezers, .file = "tweezers_002.png", .form = kTray, .place = {205, 90}, .page = 5, .touchOrder = 11,
     .mode = ToolMode::kTweezers, .flight = Flight::kHomeTurningBack, .touched = &Spa::takeTweezers,
     .moved = &Spa::pluckHairs},
    {.part = TrayPart::kSteamer, .file = "steamer_06.png", .form = kGrid, .place = {384, 135}, .page = 5, .touchOrder = 12,
     .mode = ToolMode::kSteamer, .flight = Flight::kHome, .touched = &Spa::takeSteamer, .moved = &Spa::steam,
     .ended = &Spa::endSteam},
    {.part = TrayPart::kAcneRemover, .file = "acne_remover_06.png", .form = kGrid, .place = {575, 90}, .page = 5,
     .touchOrder = 13, .mode = ToolMode::kAcneRemover, .flight = Flight::kHomeTurningBack, .touched = &Spa::takeAcneRemover,
     .moved = &Spa::burstPimples},
};

const std::vector<const TrayRow*>& Spa::touchOrder()
{
    static const std::vector<const TrayRow*> order = [] {
        std::vector<const TrayRow*> rows;
        for (const TrayRow& row : kTrayRows)
            if (row.touchOrder > 0) rows.push_back(&row);
        std::ranges::sort(rows, {}, &TrayRow::touchOrder);
        return rows;
    }();
    return order;
}

const TrayRow* Spa::rowOf(ToolMode mode)
{
    static_assert(std::ranges::all_of(std::views::iota(size_t(0), size_t(TrayPart::kCount)),
                                      [](size_t i) { return kTrayRows[i].part == TrayPart(i); }),
                  "the tray's rows stand in the order of TrayPart");
    if (mode == ToolMode::kNone) return nullptr;
    // The rows of one drag (the two bottles' hand wash) share its behaviour: the first row has it.
    auto row = std::ranges::find(kTrayRows, mode, &TrayRow::mode);
    return row == std::end(kTrayRows) ? nullptr : &*row;
}
