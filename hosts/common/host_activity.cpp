#include "hosts/common/host_activity.h"

#include "app/host_methods.h"
#include "engine/host/host_bridge.h"

#include <functional>
#include <vector>

namespace glimmerly {

using Args = std::vector<std::string>;

namespace {
void registerAt(engine::HostBridge& bridge, const std::string& classPath, const HostMethod& m,
                std::function<void(const Args&)> fn)
{
    bridge.registerMethod(classPath, m.name, m.signature, std::move(fn));
}
} // namespace

void HostActivity::registerMethods(engine::HostBridge& bridge, const std::string& classPath)
{
    registerAt(bridge, classPath, host_methods::showAd, [this](const Args&) { showAd(); });
    registerAt(bridge, classPath, host_methods::hideAd, [this](const Args&) { hideAd(); });
    registerAt(bridge, classPath, host_methods::loadAdmob, [this](const Args&) { loadAdmob(); });
    // A call without its argument is a store page with no link, which each host refuses in its way.
    registerAt(bridge, classPath, host_methods::showMoreApps,
               [this](const Args& args) { showMoreApps(args.empty() ? std::string() : args[0]); });
    registerAt(bridge, classPath, host_methods::saveImage, [this](const Args&) { saveImage(); });
    registerAt(bridge, classPath, host_methods::shareImage, [this](const Args&) { shareImage(); });
    // A call without its name names no photo: each host refuses it as it refuses a wrong name.
    auto name = [](const Args& args) { return args.empty() ? std::string() : args[0]; };
    registerAt(bridge, classPath, host_methods::shareAlbumPhoto,
               [this, name](const Args& args) { shareAlbumPhoto(name(args)); });
    registerAt(bridge, classPath, host_methods::deleteAlbumPhoto,
               [this, name](const Args& args) { deleteAlbumPhoto(name(args)); });
}

} // namespace glimmerly
