#include "app/dressup_girl.h"

#include "app/game_state.h"
#include "engine/base/log.h"

using engine::RefPtr;
using engine::Sprite;

const std::array<GirlLayerRow, size_t(GirlLayer::Count)> kDressupGirlLayers{{
    {GirlLayer::Dress, "dress_%d.png", &indexDress, {316, 379}, 1, true},
    {GirlLayer::Shoes, "shoe_%d.png", &indexShoes, {300, 151}, 1, true},
    {GirlLayer::Necklace, "necklace_%d.png", &indexNecklash, {298, 708}, 1, true},
    {GirlLayer::EyeShadow, "shadow_%d.png", &indexEyeShadow, {307, 820}, 0.34f, true},
    {GirlLayer::Lens, "eye_%d.png", &indexLense, {306, 810}, 0.32f, true},
    {GirlLayer::Lashes, "lash_%d.png", &indexEyeLash, {306, 814}, 0.32f, true},
    {GirlLayer::Lips, "lip_%d.png", &indexLips, {306, 776}, 0.29f, true},
    {GirlLayer::Blusher, "blusher_%d.png", &indexBlusher, {305, 786}, 0.25f, true},
    {GirlLayer::Bag, "bag_%d.png", &indexFlower, {283, 577}, 1, false},
    {GirlLayer::Hair, "hair_big_%d.png", &indexHair, {305, 795}, 1, true},
    {GirlLayer::Earrings, "earring_%d.png", &indexEaring, {306, 770}, 0.31f, true},
    {GirlLayer::Hat, "hat_%d.png", &indexHat, {391, 915}, 1, false},
}};

std::string itemPicture(const char* pattern, int item) { return engine::format(pattern, item); }

DressupGirl addDressupGirl(engine::Node& parent, const GirlPlacement& place, bool withBlusher)
{
    DressupGirl girl;
    RefPtr<Sprite> model = Sprite::create("dress_model_1.png");
    model->setPosition(place.at(384, 512));
    model->setScale(place.sm);
    parent.addChild(model, 0);
    girl.model = model.get();

    for (const GirlLayerRow& row : kDressupGirlLayers) {
        if (row.layer == GirlLayer::Blusher && !withBlusher) continue;
        RefPtr<Sprite> s = Sprite::create(itemPicture(row.pattern, *row.index));
        if (row.onModel) {
            s->setPosition(row.place);
            s->setScale(row.scale);
            model->addChild(s, 0);
        } else {
            s->setPosition(place.at(row.place.x, row.place.y));
            s->setScale(row.scale * place.sm);
            parent.addChild(s, 0);
        }
        girl.layers[size_t(row.layer)] = s.get();
    }

    RefPtr<Sprite> handPart = Sprite::create("hand-part.png");
    handPart->setPosition(162, 734);
    model->addChild(handPart, 1);
    RefPtr<Sprite> hand = Sprite::create("hand.png");
    hand->setPosition(385, 570);
    model->addChild(hand, 0);
    girl.handPart = handPart.get();
    girl.hand = hand.get();
    return girl;
}
