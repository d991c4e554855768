/*
 * Starts the game afresh for tests and lets them inspect and steer it. GameTest runs one game: its
 * node queries flatten a fresh dump of the scene and filter it, taps aim at a box from such a
 * dump, and event queries read the engine's log. LaunchSequence starts the game repeatedly on one
 * temporary folder, so files written there carry over while the globals do not. On teardown both
 * destroy the engine or host before the application, which it was given as a raw pointer.
 */
#include "tests/game/game_test.h"

#include "app/admob_helper.h"
#include "app/game_state.h"
#include "game/start_hook.h"
#include "engine/host/host_bridge.h"
#include "engine/runner/transition.h"

#include <filesystem>

namespace game_test {

using engine::Json;

void resetGameState()
{
    // Holds addresses so that the loop writes to the globals themselves. An index left out of this
    // list would carry its value into the next test.
    for (int32_t* index : {&indexEyeShadow, &indexEyeLash, &indexLense, &indexHair, &indexLips, &indexBlusher,
                           &indexEaring, &indexDress, &indexNecklash, &indexShoes, &indexFlower, &indexHat, &indexEye,
                           &indexTiara, &itemIndex, &AlertIndex, &RingIndex})
        *index = 0;
    hatChosen = false;
    AdmobHelper::isAdShowing = true;
}

std::vector<Json> flatten(const Json& node)
{
    std::vector<Json> out;
    // A std::function, since the walk calls itself. Parents come before children: A with children
    // B and C, where B holds D, gives A, B, D, C.
    std::function<void(const Json&)> walk = [&](const Json& n) {
        if (!n.is_object()) return;
        out.push_back(n);
        if (n.contains("children"))
            for (const Json& c : n["children"]) walk(c);
    };
    walk(node);
    return out;
}

engine::Vec2 boxCentre(const Json& node)
{
    const Json& b = node["box"];
    return {b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2};
}

LaunchSequence::LaunchSequence()
{
    dir_ = (std::filesystem::temp_directory_path() / "glimmerly-launch-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. On failure the empty name keeps the destructor from
    // removing anything.
    if (!mkdtemp(dir_.data())) dir_.clear();
}

LaunchSequence::~LaunchSequence()
{
    host_.reset();
    app_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

engine::headless::HeadlessHost& LaunchSequence::launch(int width, int height)
{
    // The old game ends before the reset, so nothing it writes while closing reaches the new
    // launch.
    host_.reset();
    app_.reset();
    resetGameState();
    app_ = glimmerlyStartHook();
    host_ = std::make_unique<engine::headless::HeadlessHost>();
    engine::headless::HeadlessOptions o;
    o.width = width;
    o.height = height;
    o.assetDir = GLIMMERLY_ASSET_DIR;
    o.writableDir = dir_;
    std::string error;
    // ASSERT_TRUE needs a void function, so a failed start is recorded and the host is still
    // returned.
    EXPECT_TRUE(host_->start(o, app_.get(), &error)) << error;
    return *host_;
}

void GameTest::TearDown()
{
    engine_.reset();
    app_.reset();
}

void GameTest::launch(int width, int height) { launch(width, height, GLIMMERLY_ASSET_DIR); }

void GameTest::launch(int width, int height, const std::string& assetDir)
{
    app_ = glimmerlyStartHook();
    engine_ = std::make_unique<engine::test::HeadlessEngine>(width, height, assetDir, app_.get());
}

engine::Node* GameTest::screenNode()
{
    engine::Scene* scene = engine_->runner().runningScene();
    // During a slide the running scene is the transition itself, so there is no single screen to
    // name.
    if (!scene || dynamic_cast<engine::TransitionMoveIn*>(scene) || scene->children().empty()) return nullptr;
    return scene->children().front().get();
}

std::string GameTest::screenClass()
{
    engine::Node* n = screenNode();
    return n ? n->className() : std::string();
}

std::vector<Json> GameTest::nodesWhere(const std::function<bool(const Json&)>& match)
{
    std::vector<Json> out;
    // The results are copies from this moment's dump and do not follow later frames.
    for (Json& n : flatten(dump()["scene"]))
        if (match(n)) out.push_back(std::move(n));
    return out;
}

Json GameTest::nodeShowing(const std::string& picture)
{
    std::vector<Json> found = nodesWhere([&](const Json& n) { return n.value("picture", "") == picture; });
    EXPECT_EQ(found.size(), 1u) << "nodes showing " << picture;
    return found.empty() ? Json::object() : found.front();
}

std::vector<Json> GameTest::nodesOfClass(const std::string& cls)
{
    return nodesWhere([&](const Json& n) { return n.value("class", "") == cls; });
}

void GameTest::tapPicture(const std::string& picture) { host().tap(boxCentre(nodeShowing(picture))); }

std::vector<std::string> GameTest::ops(const std::string& name, size_t from)
{
    std::vector<std::string> out;
    for (const Json& e : events(name, from)) out.push_back(e["op"]);
    return out;
}

std::vector<Json> GameTest::soundsOf(const std::string& file)
{
    std::vector<Json> out;
    for (Json& e : engine_->events("sound"))
        if (e["file"] == file) out.push_back(std::move(e));
    return out;
}

double GameTest::now() { return engine_->runner().time(); }

void GameTest::finishSlide()
{
    // The cap of 120 frames, 2 s, lets a stuck slide fail a test instead of hanging it.
    for (int i = 0; i < 120 && engine_->runner().transition(); ++i) host().runFrames(1);
}

double GameTest::goToLevelSelect()
{
    size_t before = count("scene");
    tapPicture("play.png");
    for (int i = 0; i < 120 && count("scene") == before; ++i) host().runFrames(1);
    finishSlide();
    std::vector<Json> switches = events("scene", before);
    EXPECT_EQ(screenClass(), "LevelSelect");
    // The time is that of the switch, not of the slide's end; 0 means no switch came.
    return switches.empty() ? 0.0 : switches.front()["t"].get<double>();
}

void GameTest::registerHostMethods()
{
    struct Method {
        const char* name;
        const char* signature;
    };
    for (Method m : {Method{"showAd", "()V"}, Method{"hideAd", "()V"}, Method{"loadAdmob", "()V"},
                     Method{"showMoreApps", "(Ljava/lang/String;)V"}, Method{"SaveImageAndroidJNI", "()V"},
                     Method{"ShareImageJNI", "()V"}}) {
        // Captured by value because the callback runs after this loop is over.
        std::string name = m.name;
        engine_->runtime().host().registerMethod(AppActivityClassName, m.name, m.signature,
                                                 [this, name](const std::vector<std::string>& args) {
                                                     hostCalls.push_back({name, args});
                                                 });
    }
}

std::vector<Json> GameTest::sliceFrom(std::vector<Json> v, size_t from)
{
    // A start at or past the end gives an empty list; from 3 of 5 events the last two remain.
    if (from >= v.size()) return {};
    return std::vector<Json>(v.begin() + long(from), v.end());
}

} // namespace game_test
