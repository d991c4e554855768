// The engine's file reader on Android: names under the APK's asset root come from the APK through
// the asset manager, everything else (the app's files folder) from the file system.
#include "engine/base/file_source.h"
#include "engine/base/file_source/android/apk_assets.h"

#include <cstring>

namespace engine::file_source {

namespace {

// The asset name of `path` when it lies under the APK's asset root ("/android_asset/x.png" → "x.png").
bool assetName(const std::string& path, std::string& name)
{
    const size_t rootLength = std::strlen(android::ApkAssets::kRoot);
    if (path.compare(0, rootLength, android::ApkAssets::kRoot) != 0 || path.size() <= rootLength + 1 ||
        path[rootLength] != '/')
        return false;
    name = path.substr(rootLength + 1);
    return true;
}

} // namespace

ReadFailure read(const std::string& path, std::uint64_t bound, std::string& bytes, FileIdentity& identity,
                 std::string& error)
{
    std::string name;
    if (!assetName(path, name)) return readPosixFile(path, bound, bytes, identity, error);
    // An asset has no device and inode; its name is its identity, which the engine does not ask of it.
    identity = FileIdentity{};
    switch (android::ApkAssets::read(name, bound, bytes)) {
    case android::ApkAssets::Result::Ok: return ReadFailure::Ok;
    case android::ApkAssets::Result::NotFound: return ReadFailure::NotFound;
    case android::ApkAssets::Result::TooLarge: return ReadFailure::TooLarge;
    case android::ApkAssets::Result::Unreadable: break;
    }
    error = "the APK's asset could not be read";
    return ReadFailure::Unreadable;
}

bool exists(const std::string& path)
{
    std::string name;
    return assetName(path, name) ? android::ApkAssets::exists(name) : posixFileExists(path);
}

} // namespace engine::file_source
