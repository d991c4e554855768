// The tray's six pages: which tools each shows, the shower head's place, and the banner.
#include "scenes/spa/spa.h"

#include "app/admob_helper.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "engine/actions/interval_actions.h"

using engine::Sprite;

namespace {

constexpr int kLastPage = 5;
constexpr int kHopTag = 0x5a;

} // namespace

void Spa::hop(Sprite* tool, engine::Vec2 home)
{
    // A hop still running is cut short and the tool put back first, so that quick paging never
    // leaves it hanging in the air.
    tool->stopActionByTag(kHopTag);
    tool->setPosition(home);
    auto jump = engine::JumpTo::create(1.0f, home, 5 * sy, 2);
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
    Sprite* const trayTools[] = {shampoo_, conditioner_, soapStand_, soap_,     maskJar_,  greenJar_,  maskApplier_,
                                 greenApplier_, plate_, leftCuke_, rightCuke_, tweezers_, steamer_, acneRemover_};
    for (Sprite* tool : trayTools) tool->setVisible(false);

    switch (page) {
    case 0: shampoo_->setVisible(true); hop(shampoo_, shampooHome_); break;
    case 1: conditioner_->setVisible(true); hop(conditioner_, conditionerHome_); break;
    case 2: soapStand_->setVisible(true); soap_->setVisible(true); hop(soap_, soapHome_); break;
    case 3: maskJar_->setVisible(true); maskApplier_->setVisible(true); break;
    case 4:
        for (Sprite* tool : {greenJar_, greenApplier_, plate_, leftCuke_, rightCuke_}) tool->setVisible(true);
        break;
    case 5: for (Sprite* tool : {tweezers_, steamer_, acneRemover_}) tool->setVisible(true); break;
    default: break;
    }

    if (page == kLastPage) {
        showerBack_->setVisible(false);
        return;
    }
    showerBack_->setPosition(page == 4 ? at(585, 85) : at(540, 85));
    showerBack_->setScale(page == 4 ? 0.8f * sm : sm);
    if (showShowerHead) showerBack_->setVisible(true);
}

void Spa::onNextItem(engine::Ref*)
{
    playClick();
    resetPainting();
    int from = itemIndex;
    switch (from) {
    case 0:
        AdmobHelper::showAd();
        hairOverlay_->setTexture("hair_after_Shampoo.png");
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
        hairOverlay_->setTexture("hair_Shampoo.png");
        break;
    case 2:
        AdmobHelper::showAd();
        hairOverlay_->setVisible(true);
        towel_->setVisible(false);
        hairOverlay_->setTexture("hair_after_Shampoo.png");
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
