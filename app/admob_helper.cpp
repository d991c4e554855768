/*
 * Forwards the game's advertisement, store page and photo requests to static methods of the host
 * activity. Every request goes through callHost, which takes name and signature from the shared
 * host_methods list. Only the banner calls use the result, to keep isAdShowing in step.
 */
#include "app/admob_helper.h"

#include "app/game_state.h"
#include "app/host_methods.h"
#include "engine/base/engine.h"
#include "engine/host/host_bridge.h"

#include <string>
#include <vector>

// Starts true, before showAd or hideAd has run.
bool AdmobHelper::isAdShowing = true;

namespace {

bool callHost(const HostMethod& m, const std::vector<std::string>& args = {})
{
    return engine::Engine::get().host().call(AppActivityClassName, m.name, m.signature, args);
}

} // namespace

void AdmobHelper::showAd()
{
    // The flag moves only when the call succeeds, so a failed request leaves the last known state.
    if (callHost(host_methods::showAd)) isAdShowing = true;
}

void AdmobHelper::hideAd()
{
    if (callHost(host_methods::hideAd)) isAdShowing = false;
}

void AdmobHelper::loadAdmob() { callHost(host_methods::loadAdmob); }

// A null link becomes an empty argument, because building a std::string from null is undefined.
void AdmobHelper::showMoreApps(const char* link) { callHost(host_methods::showMoreApps, {link ? link : ""}); }

void AdmobHelper::SaveImageAndroidJNI() { callHost(host_methods::saveImage); }

void AdmobHelper::ShareImageJNI() { callHost(host_methods::shareImage); }

void AdmobHelper::shareAlbumPhoto(const std::string& name) { callHost(host_methods::shareAlbumPhoto, {name}); }

void AdmobHelper::deleteAlbumPhoto(const std::string& name) { callHost(host_methods::deleteAlbumPhoto, {name}); }
