#pragma once

#include <string>

namespace engine {
class HostBridge;
}

namespace glimmerly {

// The host activity's methods that the game calls (app/host_methods.h), as one interface: each
// host implements the eight behaviours, and the registration under their names and signatures is
// written here once for every host.
class HostActivity {
public:
    virtual ~HostActivity() = default;

    // Registers "showAd", "hideAd", "loadAdmob", "showMoreApps", "SaveImageAndroidJNI",
    // "ShareImageJNI", "shareAlbumPhoto" and "deleteAlbumPhoto" under `classPath` in the bridge,
    // each calling the member of its name.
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
    // Shares the album's photo `name` (a name photo_album::isPhotoName accepts), behind the
    // grown-up's question.
    virtual void shareAlbumPhoto(const std::string& name) = 0;
    // Deletes the album's photo `name` (photo_album::remove) behind the grown-up's question.
    virtual void deleteAlbumPhoto(const std::string& name) = 0;
};

} // namespace glimmerly
