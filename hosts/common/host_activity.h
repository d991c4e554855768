#pragma once

#include <string>

namespace engine {
class HostBridge;
}

namespace glimmerly {

// The host activity's methods that the game calls (app/host_methods.h), as one interface: each
// host implements the six behaviours, and the registration under their names and signatures is
// written here once for every host.
class HostActivity {
public:
    virtual ~HostActivity() = default;

    // Registers "showAd", "hideAd", "loadAdmob", "showMoreApps", "SaveImageAndroidJNI" and
    // "ShareImageJNI" under `classPath` in the bridge, each calling the member of its name.
    void registerMethods(engine::HostBridge& bridge, const std::string& classPath);

protected:
    // Shows the advertisement banner.
    virtual void showAd() = 0;
    // Hides the advertisement banner.
    virtual void hideAd() = 0;
    // Loads the advertisements (once a launch).
    virtual void loadAdmob() = 0;
    // Opens the publisher's store page `link` (empty when the game passed none).
    virtual void showMoreApps(const std::string& link) = 0;
    // Saves the game's photo (RenderedImage.jpg in the writable folder) where the user keeps pictures.
    virtual void saveImage() = 0;
    // Shares the game's photo.
    virtual void shareImage() = 0;
};

} // namespace glimmerly
