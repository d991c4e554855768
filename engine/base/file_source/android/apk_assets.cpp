/*
 * Reads game files from the APK through Android's asset manager. setManager has to come first:
 * until then read reports NotFound and exists gives false.
 */
#include "engine/base/file_source/android/apk_assets.h"

#include "engine/base/folders.h"

#include <android/asset_manager.h>

#include <atomic>

namespace engine::android {

namespace {
// Atomic, so that one thread can set it while another reads. read and exists each load it once, so
// the pointer they test is the one they use.
std::atomic<AAssetManager*> manager{nullptr};
} // namespace

void ApkAssets::setManager(AAssetManager* m) { manager = m; }

bool ApkAssets::hasManager() { return manager != nullptr; }

ApkAssets::Result ApkAssets::read(const std::string& name, std::uint64_t bound, std::string& bytes)
{
    AAssetManager* m = manager;
    // Only names inside the APK's assets/ folder: no absolute name, no "..".
    if (!m || !Folders::staysInside(name)) return Result::NotFound;
    // AASSET_MODE_BUFFER: the whole asset is wanted, at once.
    AAsset* asset = AAssetManager_open(m, name.c_str(), AASSET_MODE_BUFFER);
    if (!asset) return Result::NotFound;
    off64_t length = AAsset_getLength64(asset);
    if (length < 0) {
        AAsset_close(asset);
        return Result::Unreadable;
    }
    // Negative lengths have returned above; cast to unsigned, -1 would look like a huge file and
    // be reported as TooLarge.
    if (std::uint64_t(length) > bound) {
        AAsset_close(asset);
        return Result::TooLarge;
    }
    bytes.resize(size_t(length));
    size_t done = 0;
    // AAsset_read may return fewer bytes than asked for. An empty asset skips the loop and ends as
    // Ok.
    while (done < bytes.size()) {
        int n = AAsset_read(asset, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    AAsset_close(asset);
    if (done != bytes.size()) {
        bytes.clear();
        return Result::Unreadable;
    }
    return Result::Ok;
}

bool ApkAssets::exists(const std::string& name)
{
    AAssetManager* m = manager;
    if (!m || !Folders::staysInside(name)) return false;
    AAsset* asset = AAssetManager_open(m, name.c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) return false;
    AAsset_close(asset);
    return true;
}

} // namespace engine::android
