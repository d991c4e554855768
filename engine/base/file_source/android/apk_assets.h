#pragma once

#include <cstdint>
#include <string>

struct AAssetManager;

namespace engine::android {

// The game's assets inside the APK, read through the activity's AAssetManager: nothing is
// extracted to disk. Names are relative to the APK's assets/ folder ("char1.png"). The engine
// sees them under kRoot ("/android_asset/char1.png"), a folder no device's file system has.
class ApkAssets {
public:
    static constexpr const char* kRoot = "/android_asset";

    // The activity's asset manager (null: none); it lives as long as the activity's Java object,
    // which the host keeps for the life of the game.
    static void setManager(AAssetManager* manager);
    static bool hasManager();

    enum class Result { Ok, NotFound, TooLarge, Unreadable };
    // Reads the whole asset `name` of at most `bound` bytes into `bytes`.
    static Result read(const std::string& name, std::uint64_t bound, std::string& bytes);
    // True when the APK holds an asset `name`.
    static bool exists(const std::string& name);
};

} // namespace engine::android
