#pragma once

#include <string>

// The game's only way to the host activity: banner, advertisement loading, store page, the save
// and share of the photo, and the album's share and delete. Each call looks a static host method
// up on AppActivityClassName and returns at once; a failed look-up does nothing.
class AdmobHelper {
public:
    // The host was last asked to show the banner (true) or to hide it (false).
    static bool isAdShowing;

    // Shows the banner; isAdShowing becomes true once the call went through.
    static void showAd();
    // Hides the banner; isAdShowing becomes false once the call went through.
    static void hideAd();
    // Asks the host to load a further advertisement.
    static void loadAdmob();
    // Opens the store page at `link`, handed over as one string argument.
    static void showMoreApps(const char* link);
    // Asks the host to save "RenderedImage.jpg" from the writable folder.
    static void SaveImageAndroidJNI();
    // Asks the host to share "RenderedImage.jpg" from the writable folder.
    static void ShareImageJNI();
    // Asks the host to share the album's photo `name`, once a grown-up has answered its question.
    static void shareAlbumPhoto(const std::string& name);
    // Asks the host to delete the album's photo `name`, once a grown-up has answered its question.
    static void deleteAlbumPhoto(const std::string& name);
};
