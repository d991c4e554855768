// The host bridge: each operation's method and signature, its argument, the banner flag after
// a call that went through, and nothing at all when the look-up fails.
#include "app/admob_helper.h"
#include "app/game_state.h"
#include "app/screen_manager.h"
#include "engine/host/host_bridge.h"
#include "tests/game/game_test.h"

#include <optional>

namespace game_test {
namespace {

using engine::Json;

// One bridge operation and what the host should see of it: the looked-up method, its JNI signature
// and the arguments delivered.
struct BridgeCase {
    const char* name;
    // A plain function pointer without parameters, so an operation that takes an argument needs a
    // small wrapper.
    void (*call)();
    const char* method;
    const char* signature;
    std::vector<std::string> args;
    // Left empty for operations that must not touch the flag.
    std::optional<bool> flagAfter; // the banner flag after a call that went through
};

class AdmobHelperTest : public GameTest, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(AdmobHelperTest, CallsTheHostMethodAndSetsTheFlagOnlyWhenItWasFound)
{
    const BridgeCase& c = GetParam();
    engine::test::HeadlessEngine e(768, 1024, GLIMMERLY_ASSET_DIR);
    // The missing case has to come first: both passes share one engine, and a method registered on
    // it would still be found afterwards.
    for (bool found : {false, true}) {
        SCOPED_TRACE(found ? "registered" : "missing");
        std::vector<std::vector<std::string>> received;
        if (found)
            e.runtime().host().registerMethod(AppActivityClassName, c.method, c.signature,
                                              [&](const std::vector<std::string>& args) { received.push_back(args); });
        // Starting from both values shows a flag that was set as well as one that was left alone.
        for (bool flagBefore : {false, true}) {
            AdmobHelper::isAdShowing = flagBefore;
            size_t before = e.events("host").size();
            c.call();
            std::vector<Json> calls = e.events("host");
            // Each call adds one host event even when the method is missing, with "found" telling
            // the two apart.
            ASSERT_EQ(calls.size(), before + 1);
            EXPECT_EQ(calls.back()["class"], AppActivityClassName);
            EXPECT_EQ(calls.back()["method"], c.method);
            EXPECT_EQ(calls.back()["signature"], c.signature);
            EXPECT_EQ(calls.back()["found"], found);
            // For hideAd starting from true, a found method gives false and a missing one leaves
            // true. The optional is read only when it holds a value.
            bool expectedFlag = found && c.flagAfter ? *c.flagAfter : flagBefore;
            EXPECT_EQ(AdmobHelper::isAdShowing, expectedFlag);
        }
        if (found) {
            // One delivery for each starting value of the flag.
            ASSERT_EQ(received.size(), 2u);
            EXPECT_EQ(received[0], c.args);
        }
    }
}

// The space, ampersand and quotes in the link must reach the host unchanged.
void showMoreAppsWithLink() { AdmobHelper::showMoreApps("https://example.org/store?id=a b&c='d'"); }

INSTANTIATE_TEST_SUITE_P(
    Operations, AdmobHelperTest,
    ::testing::Values(
        BridgeCase{"ShowAd", &AdmobHelper::showAd, "showAd", "()V", {}, true},
        BridgeCase{"HideAd", &AdmobHelper::hideAd, "hideAd", "()V", {}, false},
        BridgeCase{"LoadAdmob", &AdmobHelper::loadAdmob, "loadAdmob", "()V", {}, std::nullopt},
        BridgeCase{"ShowMoreApps",
                   &showMoreAppsWithLink,
                   "showMoreApps",
                   "(Ljava/lang/String;)V",
                   {"https://example.org/store?id=a b&c='d'"},
                   std::nullopt},
        BridgeCase{"SaveImage", &AdmobHelper::SaveImageAndroidJNI, "SaveImageAndroidJNI", "()V", {}, std::nullopt},
        BridgeCase{"ShareImage", &AdmobHelper::ShareImageJNI, "ShareImageJNI", "()V", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, BannerShownOnGirlSelectionAndHiddenByTheTitleOnlyWhileShowing)
{
    launch();
    // At launch no host method exists: the title's hide request fails and changes nothing.
    std::vector<Json> calls = events("host");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["method"], "hideAd");
    EXPECT_EQ(calls[0]["found"], false);
    // The flag still reads true because only a hide request that was found may clear it.
    EXPECT_TRUE(AdmobHelper::isAdShowing);

    // Registered before the change of screen, so that the showAd request finds its method.
    registerHostMethods();
    goToLevelSelect();
    ASSERT_FALSE(hostCalls.empty());
    EXPECT_EQ(hostCalls[0].method, "showAd");
    EXPECT_TRUE(AdmobHelper::isAdShowing);

    for (bool showing : {true, false}) {
        SCOPED_TRACE(showing);
        // Forces the flag, because the title screen decides by it whether to ask for hiding.
        AdmobHelper::isAdShowing = showing;
        // hostCalls keeps growing across both passes, so only the entries from here on belong to
        // this one.
        size_t seen = hostCalls.size();
        ScreenManager::onSplash();
        host().runFrames(1);
        ASSERT_EQ(screenClass(), "Splash");
        std::vector<std::string> methods;
        for (size_t i = seen; i < hostCalls.size(); ++i) methods.push_back(hostCalls[i].method);
        EXPECT_EQ(methods, showing ? std::vector<std::string>{"hideAd"} : std::vector<std::string>{});
        // False in both passes: the first hideAd call went through and cleared it, and in the
        // second it was false already.
        EXPECT_FALSE(AdmobHelper::isAdShowing);
    }
}

} // namespace
} // namespace game_test
