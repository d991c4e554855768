// The game's four particle files, read from the asset sources and simulated: each must look the
// way the game uses it.
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/property_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

// Climbs from the fixtures folder to the asset sources, so these tests read the files the game is
// built from, not copies of them.
const std::string kAssetSources = std::string(GLIMMERLY_FIXTURES_DIR) + "/../../assets/particles/";

// A file that can't be opened leaves the text empty. If parsing fails, the expectation reports the
// file and the reason, and a default configuration is returned so that the calling test can go on.
ParticleConfig readConfig(const std::string& file)
{
    std::ifstream in(kAssetSources + file);
    std::stringstream text;
    text << in.rdbuf();
    PropertyListError error;
    std::optional<PropertyListValue> root = readPropertyList(text.str(), &error);
    EXPECT_TRUE(root.has_value()) << file << ": " << error.describe();
    return root ? ParticleConfig::fromDictionary(root->entries()) : ParticleConfig{};
}

// The limits start the wrong way round so that the first particle sets both. With no particles
// they stay at 1e9 and -1e9, which fails every check on how far the particles spread.
struct Spread {
    Vec2 mean;
    float minX = 1e9f, maxX = -1e9f;
    size_t count = 0;
};

// Runs a file for some seconds at 60 frames a second and measures where its particles are.
Spread runFor(const ParticleConfig& c, float seconds, ParticleSimulation* out = nullptr)
{
    // The fixed seed makes each measurement repeatable. The origin passed to update() is zero, so
    // positions are offsets from the emitter.
    ParticleSimulation s(c, 3);
    for (int i = 0; i < int(seconds * 60); ++i) s.update(1.0f / 60, {});
    Spread r;
    for (const Particle& p : s.particles()) {
        r.mean += p.position;
        r.minX = std::min(r.minX, p.position.x);
        r.maxX = std::max(r.maxX, p.position.x);
    }
    r.count = s.count();
    // With no particles the mean stays zero instead of being divided by zero.
    if (r.count) r.mean = r.mean * (1.0f / float(r.count));
    // Hands the finished simulation to callers that need more than the summary, such as whether it
    // is still active.
    if (out) *out = s;
    return r;
}

TEST(GameParticleFiles, NameTheirTextures)
{
    EXPECT_EQ(readConfig("fW_Yellow.plist").textureFileName, "particle_spark.png");
    EXPECT_EQ(readConfig("shower.plist").textureFileName, "particle_drop.png");
    EXPECT_EQ(readConfig("smoke.plist").textureFileName, "particle_smoke.png");
    EXPECT_EQ(readConfig("Pink_Hearts.plist").textureFileName, "particle_heart.png");
}

// After 0.3 s emission is over, yet particles are still flying on both sides of the emitter; by 3
// s the last has died.
TEST(GameParticleFiles, FireworksAreAShortYellowBurstInEveryDirection)
{
    ParticleConfig c = readConfig("fW_Yellow.plist");
    EXPECT_GT(c.startColor.r, 0.9f);
    EXPECT_GT(c.startColor.g, 0.7f);
    EXPECT_LT(c.startColor.b, 0.4f);
    ParticleSimulation s;
    Spread early = runFor(c, 0.3f, &s);
    EXPECT_FALSE(s.isActive());
    EXPECT_GT(early.count, 30u);
    EXPECT_LT(early.minX, -20);
    EXPECT_GT(early.maxX, 20);
    EXPECT_EQ(runFor(c, 3.0f).count, 0u);
}

TEST(GameParticleFiles, TheShowerSpraysDownAndToTheLeftWithoutEnd)
{
    ParticleConfig c = readConfig("shower.plist");
    // A negative duration means the emitter never stops by itself.
    EXPECT_LT(c.duration, 0);
    Spread r = runFor(c, 2.0f);
    EXPECT_GT(r.count, 50u);
    EXPECT_LT(r.mean.x, -20);
    EXPECT_LT(r.mean.y, -20);
}

TEST(GameParticleFiles, SteamRisesSoftlyWithoutEnd)
{
    ParticleConfig c = readConfig("smoke.plist");
    EXPECT_LT(c.duration, 0);
    EXPECT_LT(c.startColor.a, 0.7f);
    // Steam ends fully transparent and larger than it began, so a puff fades out instead of
    // vanishing at the end of its life.
    EXPECT_EQ(c.finishColor.a, 0.0f);
    EXPECT_GT(c.finishSize, c.startSize);
    Spread r = runFor(c, 3.0f);
    EXPECT_GT(r.count, 10u);
    EXPECT_GT(r.mean.y, 30);
}

TEST(GameParticleFiles, HeartsArePinkAndDriftUpAndOutForAboutASecond)
{
    ParticleConfig c = readConfig("Pink_Hearts.plist");
    EXPECT_GT(c.startColor.r, 0.9f);
    EXPECT_GT(c.startColor.b, c.startColor.g);
    EXPECT_NEAR(c.duration, 1.0f, 0.3f);
    Spread r = runFor(c, 1.0f);
    EXPECT_GT(r.count, 10u);
    EXPECT_GT(r.mean.y, 30);
    EXPECT_LT(r.minX, -30);
    EXPECT_GT(r.maxX, 30);
    // Emission lasts about a second, so after four seconds the last hearts must have died too.
    EXPECT_EQ(runFor(c, 4.0f).count, 0u);
}

} // namespace
} // namespace engine
