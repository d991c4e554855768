#pragma once

#include <string>

namespace engine {

// The asset folder (read-only pictures, sounds, particle files) and the writable folder.
class Folders {
public:
    Folders(std::string assetDir, std::string writableDir);

    const std::string& assetDir() const { return assetDir_; }
    const std::string& writableDir() const { return writableDir_; }

    // Full path of an asset named relative to the asset folder (absolute names are kept).
    std::string assetPath(const std::string& name) const;
    // True when the file reader finds an asset `name` (a regular file, or an asset of the APK).
    bool assetExists(const std::string& name) const;
    // Full path in the writable folder, creating the folder on demand; empty when it cannot be made.
    std::string writablePath(const std::string& name) const;

    // True for a name a data file may give for another asset: relative, with no ".." in it, so
    // that it stays inside the asset folder.
    static bool staysInside(const std::string& name);

    // The user's data folder for the game: $XDG_DATA_HOME/Glimmerly (when absolute) or
    // ~/.local/share/Glimmerly; empty when there is no home folder to put it in.
    static std::string defaultWritableDir();
    // The folder "assets" beside the running executable.
    static std::string defaultAssetDir();

private:
    std::string assetDir_;
    std::string writableDir_;
};

} // namespace engine
