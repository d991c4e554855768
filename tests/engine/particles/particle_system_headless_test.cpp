// ParticleSystem in a running headless engine: particle files from the asset folder, log lines for
// bad ones, its own frame timer, and pixels.
#include "engine/render/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::colorNear;
using test::HeadlessEngine;
using test::pixelAt;

// The fixtures' particles are opaque white squares of 24 px standing where they are born;
// white_burst emits for 0.1 s and its particles live 0.5 s.
constexpr const char* kBurst = "particles/white_burst.plist";
// Unlike the burst, this one is still emitting in every test that uses it, so those tests needn't
// care about timing.
constexpr const char* kStream = "particles/white_stream.plist";
const Color4B kWhite{255, 255, 255, 255};
// Edges of a quad may be blended by the rasteriser; the centre of an opaque square is exact but
// for rounding.
constexpr int kTolerance = 2;

// The texts of all log events so far, oldest first. An event without a text gives an empty string
// instead of being skipped, so sizes can be compared before and after an action.
std::vector<std::string> logTexts(const HeadlessEngine& e)
{
    std::vector<std::string> out;
    for (const Json& j : e.events("log")) out.push_back(j.value("text", std::string()));
    return out;
}

TEST(ParticleSystemHeadless, LoadsAFileAndItsTextureBesideIt)
{
    HeadlessEngine e;
    // Starting the engine may log lines of its own, so the tests compare with the count at this
    // point and not with zero.
    size_t logs = logTexts(e).size();
    RefPtr<ParticleSystem> s = ParticleSystem::create(kBurst);
    EXPECT_TRUE(s->isLoaded());
    ASSERT_NE(s->texture(), nullptr);
    // The picture is looked up in the particle file's own folder, and the texture carries the
    // resulting path from the asset root.
    EXPECT_EQ(s->texture()->name(), "particles/white_square.png");
    EXPECT_EQ(s->config().maxParticles, 60);
    EXPECT_EQ(logTexts(e).size(), logs);
}

// A file that can't be loaded, with a piece of text that its log line must contain.
struct BadFile {
    const char* file;
    const char* reason;
};

// create() returns an object even when loading fails, so game code can add, move and remove it
// without checking. The failure shows only in isLoaded() and in the log.
TEST(ParticleSystemHeadless, AMissingOrDamagedFileGivesAnEmptyHarmlessSystemAndOneLogLine)
{
    for (BadFile bad : {BadFile{"particles/no_such_file.plist", "not found"},
                        BadFile{"particles/damaged_truncated.plist", "unexpected end of input in <dict>"},
                        BadFile{"particles/not_a_dictionary.plist", "not a dictionary"}}) {
        // A fresh engine per case keeps the log and the scene of one bad file away from the next.
        HeadlessEngine e;
        Scene* scene = e.runNewScene();
        size_t logs = logTexts(e).size();
        RefPtr<ParticleSystem> s = ParticleSystem::create(bad.file);
        ASSERT_TRUE(s);
        std::vector<std::string> texts = logTexts(e);
        ASSERT_EQ(texts.size(), logs + 1) << bad.file;
        std::string expectedStart = std::string("Failed to load particle file '") + bad.file + "': ";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        EXPECT_EQ(texts.back().rfind(expectedStart, 0), 0u) << texts.back();
        EXPECT_NE(texts.back().find(bad.reason), std::string::npos) << texts.back();
        EXPECT_EQ(texts.back().back(), '.');

        EXPECT_FALSE(s->isLoaded());
        scene->addChild(s, 5);
        s->setPosition(100, 100);
        e.step(10);
        s->setPosition(300, 300);
        e.step(10);
        EXPECT_EQ(s->particleCount(), 0u);
        s->removeFromParent();
        e.step(2);
        // Stepping, moving and removing the empty system must not repeat the complaint: the
        // failure is logged at loading and never again.
        EXPECT_EQ(logTexts(e).size(), logs + 1) << bad.file;
    }
}

// The named file is what gets used. Embedded image data doesn't prevent that; it only earns a log
// line that mentions its key.
TEST(ParticleSystemHeadless, UsesTheTextureFileNameAndSaysSoWhenATextureIsEmbedded)
{
    HeadlessEngine e;
    size_t logs = logTexts(e).size();
    PropertyListDictionary d{{"maxParticles", PropertyListValue::integer(5)},
                             {"particleLifespan", PropertyListValue::real(1)},
                             {"textureFileName", PropertyListValue::string("particles/white_square.png")},
                             {"textureImageData", PropertyListValue::string("H4sIAAAAAAAAA+3BMQEAAADCoPVPbQ")}};
    // The second argument is a label for the description, which has no file of its own to name in
    // log lines.
    RefPtr<ParticleSystem> s = ParticleSystem::createWithDictionary(d, "embedded");
    ASSERT_NE(s->texture(), nullptr);
    std::vector<std::string> texts = logTexts(e);
    ASSERT_EQ(texts.size(), logs + 1);
    EXPECT_NE(texts.back().find("textureImageData"), std::string::npos) << texts.back();
}

// Without a texture name the system is still created, and the log line carries the label "bare"
// where a file name would otherwise stand.
TEST(ParticleSystemHeadless, ADescriptionWithoutATextureNameSaysSoOnce)
{
    HeadlessEngine e;
    size_t logs = logTexts(e).size();
    RefPtr<ParticleSystem> s =
        ParticleSystem::createWithDictionary({{"maxParticles", PropertyListValue::integer(5)}}, "bare");
    EXPECT_EQ(s->texture(), nullptr);
    std::vector<std::string> texts = logTexts(e);
    ASSERT_EQ(texts.size(), logs + 1);
    EXPECT_EQ(texts.back(), "Failed to load particle picture 'bare': the description names no textureFileName.");
}

// The names cover three ways out: climbing at once, an absolute path, and entering a folder only
// to climb two levels. The last one starts with a legitimate folder, so looking at the beginning
// of the name is not enough to refuse it.
TEST(ParticleSystemHeadless, ATextureNameLeavingTheAssetFolderIsRefusedWithOneLogLine)
{
    HeadlessEngine e;
    // The fixture exists one folder up: a name that climbs must not reach it.
    for (const char* name : {"../fixtures/particles/white_square.png", "/etc/passwd", "particles/../../x.png"}) {
        // Counted anew for each name because the engine, and with it the log, is shared by the
        // whole loop.
        size_t logs = logTexts(e).size();
        RefPtr<ParticleSystem> s = ParticleSystem::createWithDictionary(
            {{"maxParticles", PropertyListValue::integer(5)}, {"textureFileName", PropertyListValue::string(name)}},
            "climbing");
        EXPECT_EQ(s->texture(), nullptr) << name;
        std::vector<std::string> texts = logTexts(e);
        ASSERT_EQ(texts.size(), logs + 1) << name;
        EXPECT_NE(texts.back().find("leaves the asset folder"), std::string::npos) << texts.back();
    }
}

TEST(ParticleSystemHeadless, ADamagedFileIsReportedWithLineAndColumn)
{
    HeadlessEngine e;
    // The returned system is dropped at once; only the log line it leaves behind matters here.
    ParticleSystem::create("particles/damaged_truncated.plist");
    std::string text = logTexts(e).back();
    EXPECT_NE(text.find("line "), std::string::npos) << text;
    EXPECT_NE(text.find(", column "), std::string::npos) << text;
}

TEST(ParticleSystemHeadless, ShowsParticlesWhereTheSystemStandsAndNoneAfterTheBurst)
{
    HeadlessEngine e;
    Scene* scene = e.runNewScene();
    e.step();
    // Taken before the system exists, to compare with later. If the background itself were white,
    // none of the checks below could tell a particle from it.
    Color4B background = pixelAt(e.screenshot(), 200, 300);
    ASSERT_FALSE(colorNear(background, kWhite, kTolerance));

    RefPtr<ParticleSystem> s = ParticleSystem::create(kBurst);
    s->setPosition(200, 300);
    scene->addChild(s);
    e.step(4);
    ASSERT_GT(s->particleCount(), 0u);
    Image shot = e.screenshot();
    EXPECT_TRUE(colorNear(pixelAt(shot, 200, 300), kWhite, kTolerance));
    // A 24 px square reaches 12 px to each side of its centre, so an offset of 11 is still inside
    // and one of 20 is not.
    EXPECT_TRUE(colorNear(pixelAt(shot, 200 + 11, 300 - 11), kWhite, kTolerance)); // inside the 24 px square
    EXPECT_TRUE(colorNear(pixelAt(shot, 200 + 20, 300), background, kTolerance));  // outside it
    EXPECT_TRUE(colorNear(pixelAt(shot, 600, 800), background, kTolerance));

    e.wait(1.0); // the burst lasts 0.1 s and its particles 0.5 s
    EXPECT_EQ(s->particleCount(), 0u);
    EXPECT_FALSE(s->isActive());
    // The pixel is back to the background, so no stale picture of the dead particles remains.
    EXPECT_TRUE(colorNear(pixelAt(e.screenshot(), 200, 300), background, kTolerance));
}

// A running engine whose scene holds one system from a particle file.
struct Stage {
    // The engine must be declared first: the scene and the system are created while it runs, and
    // as members are destroyed in reverse order, `s` lets go of its system before the engine goes.
    HeadlessEngine e;
    Scene* scene = e.runNewScene();
    RefPtr<ParticleSystem> s;

    // Defaults give a visible, unscaled system at z 0, so a test names only what it changes.
    Stage(const char* file, Vec2 at, int z = 0, float scale = 1, bool visible = true) : s(ParticleSystem::create(file))
    {
        s->setPosition(at);
        s->setScale(scale);
        s->setVisible(visible);
        scene->addChild(s, z);
    }
    // Takes a new screenshot on each call, so the result reflects whatever has been drawn since
    // the last one.
    Color4B pixel(int x, int y) { return pixelAt(e.screenshot(), x, y); }
};

TEST(ParticleSystemHeadless, ScaleAppliesToTheDrawnParticles)
{
    Stage st(kStream, {300, 300}, 0, 2);
    st.e.step(4);
    // Unscaled, the square would end 12 px from the centre and this point would be background. At
    // scale 2 it ends at 24 px, so 20 is inside and the 30 below is outside.
    EXPECT_TRUE(colorNear(st.pixel(300 + 20, 300), kWhite, kTolerance)); // 48 px wide now
    EXPECT_FALSE(colorNear(st.pixel(300 + 30, 300), kWhite, kTolerance));
}

// Visibility affects only drawing. Particles go on being born and moved, so a system that is shown
// again appears in full swing instead of starting over.
TEST(ParticleSystemHeadless, AHiddenSystemKeepsSimulatingAndDrawsNothing)
{
    Stage st(kStream, {200, 300}, 0, 1, false);
    st.e.step(10);
    EXPECT_GT(st.s->particleCount(), 0u);
    EXPECT_FALSE(colorNear(st.pixel(200, 300), kWhite, kTolerance));
    st.s->setVisible(true);
    st.e.step();
    EXPECT_TRUE(colorNear(st.pixel(200, 300), kWhite, kTolerance));
}

// The system is added before the cover in both rounds, so insertion order can't explain the change
// of colour; only z decides who is on top.
TEST(ParticleSystemHeadless, DrawsInZOrderAmongItsSiblings)
{
    const Color4B red{255, 0, 0, 255};
    for (int particleZ : {-1, 1}) {
        Stage st(kStream, {200, 300}, particleZ);
        RefPtr<Sprite> cover = Sprite::create("particles/white_square.png");
        cover->setColor(red);
        cover->setPosition(200, 300);
        // Enlarged so that the cover surely lies over the particles, and tinted red to tell the
        // two white squares apart.
        cover->setScale(10);
        st.scene->addChild(cover, 0);
        st.e.step(4);
        EXPECT_TRUE(colorNear(st.pixel(200, 300), particleZ > 0 ? kWhite : red, kTolerance)) << "z " << particleZ;
    }
}

// The scene holds nothing else that draws, so the frame's totals belong to the system: one quad
// per particle, all in a single call.
TEST(ParticleSystemHeadless, DrawsAllItsParticlesInOneDrawCall)
{
    Stage st(kStream, {200, 300});
    st.e.step(20);
    // With a single particle, one draw call would prove nothing.
    ASSERT_GT(st.s->particleCount(), 1u);
    EXPECT_EQ(st.e.runtime().renderer().drawCallsThisFrame(), 1);
    EXPECT_EQ(st.e.runtime().renderer().quadsThisFrame(), int(st.s->particleCount()));
}

TEST(ParticleSystemHeadless, PausingTheRunnerFreezesTheSimulation)
{
    Stage st(kStream, {200, 300});
    st.e.step(5);
    st.e.runner().pause();
    float elapsed = st.s->simulation().elapsed();
    st.e.step(10);
    // Exact comparison is right here: while the runner is paused no update may reach the
    // simulation, however many frames are stepped.
    EXPECT_EQ(st.s->simulation().elapsed(), elapsed);
    st.e.runner().resume();
    st.e.step(2);
    EXPECT_GT(st.s->simulation().elapsed(), elapsed);
}

// Removing with cleanup must not end the simulation for good: adding the system again has to bring
// its frame updates back. The stage's own reference keeps the object alive in between.
TEST(ParticleSystemHeadless, KeepsSimulatingWhenAddedAgainAfterACleanup)
{
    Stage st(kStream, {200, 300});
    st.e.step(5);
    st.s->removeFromParent(true);
    st.e.step();
    // Read while the system is outside the scene, so any growth found below must come from the
    // steps after it was added again.
    float elapsed = st.s->simulation().elapsed();
    st.scene->addChild(st.s);
    st.e.step(5);
    EXPECT_GT(st.s->simulation().elapsed(), elapsed);
}

TEST(ParticleSystemHeadless, AnAutoRemovingBurstLeavesTheSceneWhenDone)
{
    Stage st(kBurst, {200, 300});
    st.s->setAutoRemoveOnFinish(true);
    st.e.step(10);
    // The burst is still in the scene at this point: its particles live 0.5 s, and a system must
    // not be removed while some are still showing.
    EXPECT_EQ(st.s->parent(), st.scene);
    st.e.wait(1.0);
    // The stage still holds a reference, so the system can be asked for its parent after it has
    // left the scene.
    EXPECT_EQ(st.s->parent(), nullptr);
}

} // namespace
} // namespace engine
