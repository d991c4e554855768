#pragma once

#include "engine/input/event_listener.h"
#include "engine/scene/image_button.h"
#include "engine/scene/node.h"

namespace engine {

// Holds image buttons. It claims a touch at its start when the point is on an enabled, visible
// item and the menu and its ancestors are visible and the menu enabled; a claimed touch is
// swallowed. Its size is the visible size and its anchor its bottom-left corner, so items sit
// at their positions in the menu's parent.
class Menu : public Node {
public:
    static RefPtr<Menu> create();
    Menu();
    const char* typeName() const override { return "Menu"; }

    void addItem(const RefPtr<ImageButton>& item) { addChild(item); }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    void describe(NodeDescription& out) const override;

private:
    ImageButton* itemAt(Vec2 world) const;
    bool onTouchBegan(Touch* t);
    void onTouchMoved(Touch* t);
    void onTouchEnded(Touch* t);
    void onTouchCancelled();

    bool enabled_ = true;
    RefPtr<ImageButton> pressed_;
};

} // namespace engine
