#pragma once

#include "hosts/common/host_activity.h"

namespace glimmerly {

// The host activity of a run with no device behind it (headless): every method is there and does
// nothing, so ads, the store, saving and sharing are simulated and each call stands in the trace.
class SilentActivity final : public HostActivity {
protected:
    void showAd() override {}
    void hideAd() override {}
    void loadAdmob() override {}
    void showMoreApps(const std::string&) override {}
    void saveImage() override {}
    void shareImage() override {}
    // No grown-up answers here: the photo stays.
    void shareAlbumPhoto(const std::string&) override {}
    void deleteAlbumPhoto(const std::string&) override {}
};

} // namespace glimmerly
