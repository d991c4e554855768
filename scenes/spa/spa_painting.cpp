// Masks painted on by erasing a snapshot of the screen that covers them.
#include "scenes/spa/spa.h"

void Spa::GeneratingRenderTexture()
{
    if (!paintCanvas_) return;
    paintCanvas_->setVisible(true);
    paintCanvas_->beginWithClear({0, 0, 0, 1});
    // Everything the canvas covers, in the order it is drawn on screen, as it looks now.
    paintCanvas_->drawNode(background_);
    paintCanvas_->drawNode(girl_);
    for (const auto& hair : hairList_) paintCanvas_->drawNode(hair.get());
    for (const auto& pimple : pimpleList_) paintCanvas_->drawNode(pimple.get());
    paintCanvas_->drawNode(dress_);
    paintCanvas_->drawNode(lips_);
    paintCanvas_->drawNode(table_);
    paintCanvas_->end();
    paintCanvas_->setPosition(W / 2, H / 2);
}

void Spa::drawTextureRendering()
{
    if (!paintCanvas_) return;
    engine::Sprite* eraser = toolMode_ == ToolMode::kSoap ? soapBrush_.get() : brush_;
    if (!eraser) return;
    // The eraser's blend takes alpha out of the canvas where it is drawn; nothing is read back.
    paintCanvas_->begin();
    paintCanvas_->drawNode(eraser);
    paintCanvas_->end();
}
