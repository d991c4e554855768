#include "app/admob_helper.h"

#include "app/game_state.h"
#include "engine/base/engine.h"
#include "engine/host/host_bridge.h"

#include <string>
#include <vector>

bool AdmobHelper::isAdShowing = true;

namespace {

bool callHost(const char* method, const char* signature, const std::vector<std::string>& args = {})
{
    return engine::Engine::get().host().call(AppActivityClassName, method, signature, args);
}

} // namespace

void AdmobHelper::showAd()
{
    if (callHost("showAd", "()V")) isAdShowing = true;
}

void AdmobHelper::hideAd()
{
    if (callHost("hideAd", "()V")) isAdShowing = false;
}

void AdmobHelper::loadAdmob() { callHost("loadAdmob", "()V"); }

void AdmobHelper::showMoreApps(const char* link)
{
    callHost("showMoreApps", "(Ljava/lang/String;)V", {link ? link : ""});
}

void AdmobHelper::SaveImageAndroidJNI() { callHost("SaveImageAndroidJNI", "()V"); }

void AdmobHelper::ShareImageJNI() { callHost("ShareImageJNI", "()V"); }
