// The engine's file reader on Android: names under the APK's asset root come from the APK through
// the asset manager, everything else (the app's files folder) from the file system.
#include "engine/base/file_source.h"
#include "engine/base/file_source/android/apk_assets.h"

#include <cstring>

namespace engine::file_source {

ReadFailure read(const std::string& path, std::uint64_t bound, std::string& bytes, FileIdentity& identity,
                 std::string& error)
{
    const size_t rootLength = std::strlen(android::ApkAssets::kRoot);
    if (path.compare(0, rootLength, android::ApkAssets::kRoot) != 0 || path.size() <= rootLength + 1 ||
        path[rootLength] != '/')
        return readPosixFile(path, bound, bytes, identity, error);
    // An asset has no device and inode; its name is its identity, which the engine does not ask of it.
    identity = FileIdentity{};
    switch (android::ApkAssets::read(path.substr(rootLength + 1), bound, bytes)) {
    case android::ApkAssets::Result::Ok: return ReadFailure::Ok;
    case android::ApkAssets::Result::NotFound: return ReadFailure::NotFound;
    case android::ApkAssets::Result::TooLarge: return ReadFailure::TooLarge;
    case android::ApkAssets::Result::Unreadable: break;
    }
    error = "the APK's asset could not be read";
    return ReadFailure::Unreadable;
}

} // namespace engine::file_source
