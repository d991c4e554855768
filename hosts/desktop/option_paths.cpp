/*
 * Refuses path options that name the wrong kind of thing or would have the game write over what it
 * reads. The checks run in a fixed order, and the first that fails sets the message and ends them.
 * Places are compared in resolved form, so a relative path, one with ".." and one through a link
 * all count as the same place. Nothing is created here, and a folder that does not exist yet
 * passes.
 */
#include "option_paths.h"

#include "app/host_methods.h"
#include "engine/base/folders.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace glimmerly {

namespace {

// The path made absolute with links resolved as far as they exist.
fs::path resolved(const std::string& path)
{
    // On an error the path is only tidied as text: links are not followed, and a relative path
    // stays relative.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : p;
}

// True when `path` is `folder` or lies inside it.
bool within(const fs::path& path, const fs::path& folder)
{
    // Compares whole path components, not characters: "/g/assets/x" is within "/g/assets", but
    // "/g/assets2" is not. An empty folder would contain every path, which is why the callers test
    // for that first.
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

} // namespace

bool checkOptionPaths(const Options& o, std::string* error)
{
    std::error_code ec;
    auto fail = [&](const std::string& option, const std::string& path, const std::string& what) {
        *error = option + " '" + path + "' " + what;
        return false;
    };
    if (!o.script.empty() && !fs::is_regular_file(o.script, ec)) return fail("--script", o.script, "is not a file");
    if (!o.assetDir.empty() && !fs::is_directory(o.assetDir, ec))
        return fail("--assets", o.assetDir, "is not a folder");
    // Without --assets the default folder is the one protected.
    fs::path assets = resolved(o.assetDir.empty() ? engine::Folders::defaultAssetDir() : o.assetDir);
    struct Folder {
        const char* option;
        const std::string& path;
    } folders[] = {{"--out", o.outDir}, {"--data-dir", o.dataDir}};
    for (const Folder& f : folders) {
        if (f.path.empty()) continue;
        if (fs::exists(f.path, ec) && !fs::is_directory(f.path, ec)) return fail(f.option, f.path, "is not a folder");
        if (!assets.empty() && within(resolved(f.path), assets))
            return fail(f.option, f.path, "is inside the asset folder, which is only read");
    }
    if (!o.tracePath.empty()) {
        if (fs::is_directory(o.tracePath, ec)) return fail("--trace", o.tracePath, "is a folder, not a file");
        fs::path trace = resolved(o.tracePath);
        if (!o.script.empty() && trace == resolved(o.script))
            return fail("--trace", o.tracePath, "is the play script: the trace would overwrite it");
        if (!assets.empty() && within(trace, assets))
            return fail("--trace", o.tracePath, "is inside the asset folder, which is only read");
        // The game's own files in its data folder, by name (they may not be there yet); another
        // name of one of them is refused when the trace is opened.
        std::string data = o.dataDir.empty() ? engine::Folders::defaultWritableDir() : o.dataDir;
        // Only files directly in the data folder are meant: settings.json there is refused,
        // logs/settings.json below it is not.
        if (!data.empty() && trace.parent_path() == resolved(data))
            for (const char* own : {"settings.json", "settings.json.damaged", host_methods::photoFile})
                if (trace.filename() == own)
                    return fail("--trace", o.tracePath, "is one of the game's own files in its data folder");
        // lstat looks at the link itself where stat would look at its target, and it takes the
        // path as given, since the resolved one has already followed the link. A trace that does
        // not exist yet makes lstat fail and passes.
        struct stat st {};
        if (::lstat(o.tracePath.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return fail("--trace", o.tracePath,
                        S_ISLNK(st.st_mode) ? "is a link, which is not followed" : "is not a regular file");
    }
    return true;
}

} // namespace glimmerly
