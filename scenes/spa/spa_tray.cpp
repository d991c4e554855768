// The tray's six pages: which tools each shows, the shower head's place, and the banner.
#include "scenes/spa/spa.h"

#include "app/admob_helper.h"
#include "app/calm_motion.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "scenes/spa/spa_sheet.h"
#include "engine/actions/interval_actions.h"

using engine::Sprite;

namespace {

constexpr int kLastPage = 5;
constexpr int kHopTag = 0x5a;

} // namespace

void Spa::hop(TrayPart part)
{
    Sprite* tool = this->part(part);
    const engine::Vec2 home = homes_[size_t(part)];
    // A hop still running is cut short and the tool put back first, so that quick paging never
    // leaves it hanging in the air.
    tool->stopActionByTag(kHopTag);
    tool->setPosition(home);
    auto jump = engine::JumpTo::create(1.0f, home, hopHeight(5 * sy), 2);
    jump->setTag(kHopTag);
    tool->runAction(jump);
}

void Spa::resetPainting()
{
    paintPrepared_ = false;
    if (paintCanvas_) paintCanvas_->setVisible(false);
    for (Sprite* overlay : {greenOverlay_, maskOverlay_, pinkOverlay_}) overlay->setVisible(false);
    for (const auto& foam : foamList_) foam->removeFromParent(true);
    foamList_.clear();
}

void Spa::showPage(int page, bool showShowerHead)
{
    for (const TrayRow& row : kTrayRows)
        if (row.page >= 0) part(row.part)->setVisible(false);
    for (const TrayRow& row : kTrayRows) {
        if (row.page != page) continue;
        part(row.part)->setVisible(true);
        if (row.hops) hop(row.part);
    }

    // The shower head lies on every page but the last, moved aside and smaller beside page 4's plate.
    Sprite* showerHead = part(TrayPart::kShowerHead);
    if (page == kLastPage) {
        showerHead->setVisible(false);
        return;
    }
    showerHead->setPosition(page == 4 ? at(585, 85) : at(540, 85));
    showerHead->setScale(page == 4 ? 0.8f * sm : sm);
    if (showShowerHead) showerHead->setVisible(true);
}

void Spa::onNextItem(engine::Ref*)
{
    playClick();
    resetPainting();
    int from = itemIndex;
    switch (from) {
    case 0:
        AdmobHelper::showAd();
        hairOverlay_->setTexture(spa_sheet::kHairAfterShampoo);
        break;
    case 1:
        AdmobHelper::hideAd();
        hairOverlay_->setVisible(false);
        towel_->setVisible(true);
        break;
    case 4: AdmobHelper::showAd(); break;
    default: break;
    }
    if (from >= 0 && from < kLastPage) {
        itemIndex = from + 1;
        // Pages 1 to 4 show the shower head already.
        showPage(itemIndex, false);
    }
    if (itemIndex == kLastPage) nextPageButton_->setVisible(false);
    if (itemIndex > 0) prevPageButton_->setVisible(true);
}

void Spa::onPrevItem(engine::Ref*)
{
    playClick();
    AdmobHelper::showAd();
    resetPainting();
    int from = itemIndex;
    switch (from) {
    case 1:
        AdmobHelper::showAd();
        hairOverlay_->setTexture(spa_sheet::kPictures[spa_sheet::HairOverlay].file);
        break;
    case 2:
        AdmobHelper::showAd();
        hairOverlay_->setVisible(true);
        towel_->setVisible(false);
        hairOverlay_->setTexture(spa_sheet::kHairAfterShampoo);
        break;
    case 3:
    case 4:
    case 5: AdmobHelper::hideAd(); break;
    default: break;
    }
    if (from > 0 && from <= kLastPage) {
        itemIndex = from - 1;
        showPage(itemIndex, true);
    }
    if (itemIndex == 0) prevPageButton_->setVisible(false);
    if (itemIndex > 0) nextPageButton_->setVisible(true);
}
