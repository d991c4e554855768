#pragma once

#include "hosts/common/screen_overlay.h"
#include "hosts/common/text_font.h"

#include "engine/render/image.h"

#include <string>

namespace glimmerly {

// The note after a photo was handed to the host: a card with the photo and a tick, or a cross when
// it was not kept, and under it the words for a grown-up. It takes no touch: the screen under it
// stays live, and it goes by itself.
class PhotoNote : public ScreenOverlay {
public:
    // How long it stays: a kept photo needs only a glance, a failure's words want reading.
    static constexpr double kSavedSeconds = 4, kFailedSeconds = 8;

    // `photo` may be empty (the card then shows the tick or cross alone).
    static engine::RefPtr<PhotoNote> create(const engine::Image& photo, bool kept, const std::string& words,
                                            const TextFont& font);
    std::string className() const override { return kept_ ? "PhotoKeptNote" : "PhotoNotKeptNote"; }

private:
    void build(const engine::Image& photo, const std::string& words, const TextFont& font);

    bool kept_ = false;
};

} // namespace glimmerly
