/*
 * Turns single touches into button presses. One swallowing listener, registered in create, drives
 * them: a touch picks an item, moving shifts the highlight, and lifting fires the item still under
 * the finger. The callbacks share pressed_, the item highlighted now, or null.
 */
#include "engine/scene/menu.h"

#include "engine/base/engine.h"
#include "engine/input/event_dispatcher.h"

namespace engine {

RefPtr<Menu> Menu::create()
{
    RefPtr<Menu> m = make<Menu>();
    if (!Engine::exists()) return m;
    RefPtr<TouchOneByOneListener> l = TouchOneByOneListener::create();
    l->swallowTouches = true;
    // Captured bare, since a counted reference would keep the menu alive as long as its listener.
    Menu* self = m.get();
    l->onTouchBegan = [self](Touch* t, Event*) { return self->onTouchBegan(t); };
    l->onTouchMoved = [self](Touch* t, Event*) { self->onTouchMoved(t); };
    l->onTouchEnded = [self](Touch* t, Event*) { self->onTouchEnded(t); };
    l->onTouchCancelled = [self](Touch*, Event*) { self->onTouchCancelled(); };
    Engine::get().dispatcher().addListener(l, self);
    return m;
}

Menu::Menu() { coverVisibleSize(); }

void Menu::setEnabled(bool on)
{
    enabled_ = on;
    // Dropping the press here means that lifting the finger later fires nothing.
    if (!on && pressed_) {
        pressed_->unselected();
        pressed_ = nullptr;
    }
}

ImageButton* Menu::itemAt(Vec2 world) const
{
    // Item boxes are in the menu's own space, so the point is converted first.
    Vec2 local = convertToNodeSpace(world);
    const auto& items = children();
    // Topmost first: the last drawn item takes the touch.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<ImageButton*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* t)
{
    // While one item is pressed, a second finger is refused.
    if (!enabled_ || pressed_ || !isVisibleInTree()) return false;
    ImageButton* item = itemAt(t->location());
    if (!item) return false;
    pressed_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t)
{
    ImageButton* item = itemAt(t->location());
    if (item == pressed_.get()) return;
    if (pressed_) pressed_->unselected();
    pressed_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* t)
{
    // This reference keeps the item alive while its callback runs, even if that removes it from
    // the menu.
    RefPtr<ImageButton> item = pressed_;
    pressed_ = nullptr;
    if (!item) return;
    item->unselected();
    // The item may have been removed, hidden, disabled or moved since it was highlighted, so it is
    // checked again.
    if (enabled_ && item->parent() == this && item == itemAt(t->location())) item->activate();
}

void Menu::onTouchCancelled()
{
    if (pressed_) pressed_->unselected();
    pressed_ = nullptr;
}

void Menu::describe(NodeDescription& out) const { out.enabled = enabled_; }

} // namespace engine
