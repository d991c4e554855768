/*
 * Exercises the bridge through which the game calls methods of its host by name. A method is found
 * by class path, name and JNI signature together, first among the registered ones and then through
 * a resolver, if one is set. Its arguments travel as strings, and their number must match the
 * signature. call() returns whether the method ran and leaves a "host" event either way. Message
 * boxes take their own path, to the log and to a presenter. The last test checks the parameter
 * count of signatures on its own.
 */
#include "engine/base/event_log.h"
#include "engine/host/host_bridge.h"
#include "engine/host/jni_signature.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string kActivity = "org/glimmerly/game/AppActivity";
// One java.lang.String as parameter, and V for no return value.
const std::string kStringToVoid = "(Ljava/lang/String;)V";

// Starts each test with one registered method that stores its arguments in received_. An empty
// received_ therefore shows that this handler did not run.
class HostTest : public ::testing::Test {
protected:
    HostTest()
    {
        host_.registerMethod(kActivity, "showMoreApps", kStringToVoid,
                             [this](const std::vector<std::string>& args) { received_.push_back(args); });
    }

    // Declared before host_, which is built from it, since members are initialised in the order of
    // their declaration.
    EventLog events_;
    HostBridge host_{events_};
    std::vector<std::vector<std::string>> received_;
};

TEST_F(HostTest, FoundMethodReceivesItsArgsAndIsTraced)
{
    EXPECT_TRUE(host_.call(kActivity, "showMoreApps", kStringToVoid, {"https://example.org/store"}));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0], std::vector<std::string>{"https://example.org/store"});
    auto calls = events_.eventsNamed("host");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].contains("t"));
    EXPECT_EQ(calls[0]["class"], kActivity);
    EXPECT_EQ(calls[0]["method"], "showMoreApps");
    EXPECT_EQ(calls[0]["signature"], kStringToVoid);
    EXPECT_EQ(calls[0]["args"], Json::array({"https://example.org/store"}));
    EXPECT_EQ(calls[0]["found"], true);
}

TEST_F(HostTest, MethodWithoutArgumentsIsCalledWithNone)
{
    int shown = 0;
    host_.registerMethod(kActivity, "showAd", "()V", [&](const std::vector<std::string>& args) {
        EXPECT_TRUE(args.empty());
        ++shown;
    });
    EXPECT_TRUE(host_.call(kActivity, "showAd", "()V"));
    EXPECT_EQ(shown, 1);
    // A call without arguments is traced with an empty array, not with the key left out.
    EXPECT_EQ(events_.eventsNamed("host").at(0)["args"], Json::array());
}

TEST_F(HostTest, FailedLookUpDoesNothingAndRecordsNotFound)
{
    struct Miss {
        const char* what;
        std::string classPath, name, signature;
    };
    // Each row differs from the registered method in just one part of the key, so a look-up that
    // ignored that part, or the case of the name, would wrongly succeed.
    const std::vector<Miss> misses = {
        {"wrong name", kActivity, "showMoreApp", kStringToVoid},
        {"wrong signature", kActivity, "showMoreApps", "()V"},
        {"wrong class", "org/glimmerly/game/Other", "showMoreApps", kStringToVoid},
        {"name case", kActivity, "ShowMoreApps", kStringToVoid},
    };
    for (const auto& m : misses) {
        SCOPED_TRACE(m.what);
        // The log outlives the round of the loop; without clearing it, the check for exactly one
        // event would fail from the second row on.
        events_.clear();
        testing::internal::CaptureStderr();
        bool called = host_.call(m.classPath, m.name, m.signature, {"link"});
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(called);
        EXPECT_TRUE(received_.empty());
        // The message joins the parts as class path, dot, name and signature, with nothing between
        // the last two.
        EXPECT_NE(err.find("Failed to find host method '" + m.classPath + "." + m.name + m.signature + "'"),
                  std::string::npos)
            << err;
        auto calls = events_.eventsNamed("host");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]["class"], m.classPath);
        EXPECT_EQ(calls[0]["method"], m.name);
        EXPECT_EQ(calls[0]["signature"], m.signature);
        EXPECT_EQ(calls[0]["args"], Json::array({"link"}));
        EXPECT_EQ(calls[0]["found"], false);
    }
}

TEST_F(HostTest, CallWithTheWrongNumberOfArgumentsDoesNothing)
{
    // The signature declares one argument, so both none and two are refused. The method is
    // registered, yet its events say found = false: the flag means that the call went through, not
    // merely that the key exists.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host_.call(kActivity, "showMoreApps", kStringToVoid));
    EXPECT_FALSE(host_.call(kActivity, "showMoreApps", kStringToVoid, {"a", "b"}));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(received_.empty());
    EXPECT_NE(err.find("takes 1 argument, the call gave 0"), std::string::npos) << err;
    for (auto& e : events_.eventsNamed("host")) EXPECT_EQ(e["found"], false);
}

TEST_F(HostTest, RegisteringAgainReplacesAndUnregisteringRemoves)
{
    int replaced = 0;
    // The same key again replaces the handler and does not add a second one, so received_ stays
    // empty. Unregistering then leaves no handler at all; the first one does not come back.
    host_.registerMethod(kActivity, "showMoreApps", kStringToVoid,
                         [&](const std::vector<std::string>&) { ++replaced; });
    EXPECT_TRUE(host_.call(kActivity, "showMoreApps", kStringToVoid, {"x"}));
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(received_.empty());
    host_.unregisterMethod(kActivity, "showMoreApps", kStringToVoid);
    EXPECT_FALSE(host_.hasMethod(kActivity, "showMoreApps", kStringToVoid));
    EXPECT_FALSE(host_.call(kActivity, "showMoreApps", kStringToVoid, {"x"}));
    EXPECT_EQ(replaced, 1);
}

TEST_F(HostTest, ResolverAnswersForMethodsTheRegistryLacks)
{
    std::vector<std::string> asked;
    int resolvedCalls = 0;
    host_.setResolver([&](const std::string& c, const std::string& n, const std::string& s) -> HostBridge::Method {
        asked.push_back(c + "." + n + s);
        // An empty function is the resolver's way to say that it does not know the method; the
        // call then fails like any other miss.
        if (n != "hideAd") return {};
        return [&](const std::vector<std::string>&) { ++resolvedCalls; };
    });
    EXPECT_TRUE(host_.call(kActivity, "hideAd", "()V"));
    EXPECT_EQ(resolvedCalls, 1);
    EXPECT_FALSE(host_.call(kActivity, "loadAdmob", "()V"));
    // The registry answers first.
    EXPECT_TRUE(host_.call(kActivity, "showMoreApps", kStringToVoid, {"x"}));
    EXPECT_EQ(received_.size(), 1u);
    // The list has no entry for showMoreApps: a registered method is found without asking the
    // resolver.
    EXPECT_EQ(asked, (std::vector<std::string>{kActivity + ".hideAd()V", kActivity + ".loadAdmob()V"}));
}

TEST_F(HostTest, MethodMayChangeTheRegistryWhileItRuns)
{
    int later = 0;
    // The handler removes its own entry and adds another while it is running. The bridge must
    // therefore not depend on that entry after the handler has started, and the change holds from
    // the next call on.
    host_.registerMethod(kActivity, "once", "()V", [&](const std::vector<std::string>&) {
        host_.unregisterMethod(kActivity, "once", "()V");
        host_.registerMethod(kActivity, "later", "()V", [&](const std::vector<std::string>&) { ++later; });
    });
    EXPECT_TRUE(host_.call(kActivity, "once", "()V"));
    EXPECT_FALSE(host_.call(kActivity, "once", "()V"));
    EXPECT_TRUE(host_.call(kActivity, "later", "()V"));
    EXPECT_EQ(later, 1);
}

TEST_F(HostTest, MessageBoxIsRecordedAndHandedToThePresenter)
{
    // No presenter is set yet, so this box is only recorded. It is not kept for later either: the
    // presenter set below receives just the second box.
    host_.showMessageBox("No photo yet", "Glimmerly");
    std::vector<std::pair<std::string, std::string>> shown;
    host_.setMessageBoxPresenter([&](const std::string& m, const std::string& t) { shown.emplace_back(m, t); });
    host_.showMessageBox("Saved", "Photo");
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"Saved", "Photo"}}));
    auto boxes = events_.eventsNamed("messageBox");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]["message"], "No photo yet");
    EXPECT_EQ(boxes[0]["title"], "Glimmerly");
    EXPECT_EQ(boxes[1]["message"], "Saved");
    EXPECT_EQ(boxes[1]["title"], "Photo");
}

TEST(HostJniSignature, CountsParametersAndRejectsMalformedSignatures)
{
    // Array brackets belong to the type after them, so I, [J, the String and [[Z make 4. The
    // return type is required but not counted. -1 marks a malformed signature: "()" lacks the
    // return type, "()VV" goes on after it, "(L;)V" has an empty class name,
    // "(Ljava/lang/String)V" never closes the name with a semicolon, Q is no type and "([)V" is an
    // array of nothing.
    const std::vector<std::pair<std::string, int>> table = {
        {"()V", 0},
        {"(Ljava/lang/String;)V", 1},
        {"(I[JLjava/lang/String;[[Z)V", 4},
        {"()Ljava/lang/String;", 0},
        {"(F)[I", 1},
        {"", -1},
        {"V", -1},
        {"(", -1},
        {"()", -1},
        {"()VV", -1},
        {"(L;)V", -1},
        {"(Ljava/lang/String)V", -1},
        {"(Q)V", -1},
        {"([)V", -1},
    };
    for (const auto& [signature, count] : table) EXPECT_EQ(jniParameterCount(signature), count) << signature;
}

} // namespace
} // namespace engine
