/*
 * Checks how a parsed property list becomes a ParticleConfig and what the configuration derives
 * from it. One test reads a complete fixture file; the others build small dictionaries in code,
 * each holding just the keys under test, so whatever else fromDictionary() returns is a default.
 * Besides the plain copying of values they pin down the handling of missing, mistyped and
 * out-of-range entries, and the two derived results, emissionRate() and blendFunc().
 */
#include "engine/particles/particle_config.h"
#include "engine/particles/property_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

using V = PropertyListValue;

// Parses a fixture and returns its top-level entries. On failure the expectation prints the
// parser's message and an empty dictionary comes back, so the caller's own checks then fail
// against defaults instead of crashing.
PropertyListDictionary readFixture(const std::string& name)
{
    std::ifstream in(std::string(GLIMMERLY_FIXTURES_DIR) + "/particles/" + name);
    std::stringstream text;
    text << in.rdbuf();
    PropertyListError error;
    std::optional<V> root = readPropertyList(text.str(), &error);
    EXPECT_TRUE(root.has_value()) << error.describe();
    return root ? root->entries() : PropertyListDictionary{};
}

// every_key.plist gives each key a value of its own, so a key read into the wrong field shows.
TEST(ParticleConfig, ReadsEveryKeyIntoItsOwnField)
{
    ParticleConfig c = ParticleConfig::fromDictionary(readFixture("every_key.plist"));
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_EQ(c.maxParticles, 321);
    // The file holds the raw blend factors. These fields keep them as written, and only
    // blendFunc() translates them.
    EXPECT_EQ(c.blendSource, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(c.blendDestination, GLenum(GL_ONE));
    EXPECT_EQ(c.positionType, ParticlePositionType::Grouped);
    EXPECT_EQ(c.textureFileName, "white_square.png");
    EXPECT_FALSE(c.hasEmbeddedTexture);
    EXPECT_TRUE(c.rotationIsDir);

    // Pairs the value found in the configuration with the one written in the fixture; `key` is
    // there to name the row in a failure message.
    struct Field {
        const char* key;
        float read, written;
    };
    // The numbers repeat those in every_key.plist, so the two must be changed together. A new key
    // needs a value that no other key uses: if sourcePositionx and sourcePositiony were swapped,
    // their rows would read 12 and 11 instead of 11 and 12.
    const Field fields[] = {
        {"particleLifespan", c.lifespan, 2.5f},
        {"particleLifespanVariance", c.lifespanVariance, 0.25f},
        {"duration", c.duration, 3.5f},
        {"angle", c.angle, 33},
        {"angleVariance", c.angleVariance, 4},
        {"sourcePositionx", c.sourcePosition.x, 11},
        {"sourcePositiony", c.sourcePosition.y, 12},
        {"sourcePositionVariancex", c.sourcePositionVariance.x, 13},
        {"sourcePositionVariancey", c.sourcePositionVariance.y, 14},
        {"startParticleSize", c.startSize, 15},
        {"startParticleSizeVariance", c.startSizeVariance, 16},
        {"finishParticleSize", c.finishSize, 17},
        {"finishParticleSizeVariance", c.finishSizeVariance, 18},
        {"rotationStart", c.rotationStart, 19},
        {"rotationStartVariance", c.rotationStartVariance, 20},
        {"rotationEnd", c.rotationEnd, 21},
        {"rotationEndVariance", c.rotationEndVariance, 22},
        {"startColorRed", c.startColor.r, 0.11f},
        {"startColorGreen", c.startColor.g, 0.12f},
        {"startColorBlue", c.startColor.b, 0.13f},
        {"startColorAlpha", c.startColor.a, 0.14f},
        {"startColorVarianceRed", c.startColorVariance.r, 0.21f},
        {"startColorVarianceGreen", c.startColorVariance.g, 0.22f},
        {"startColorVarianceBlue", c.startColorVariance.b, 0.23f},
        {"startColorVarianceAlpha", c.startColorVariance.a, 0.24f},
        {"finishColorRed", c.finishColor.r, 0.31f},
        {"finishColorGreen", c.finishColor.g, 0.32f},
        {"finishColorBlue", c.finishColor.b, 0.33f},
        {"finishColorAlpha", c.finishColor.a, 0.34f},
        {"finishColorVarianceRed", c.finishColorVariance.r, 0.41f},
        {"finishColorVarianceGreen", c.finishColorVariance.g, 0.42f},
        {"finishColorVarianceBlue", c.finishColorVariance.b, 0.43f},
        {"finishColorVarianceAlpha", c.finishColorVariance.a, 0.44f},
        {"gravityx", c.gravity.x, 51},
        {"gravityy", c.gravity.y, -52},
        {"speed", c.speed, 53},
        {"speedVariance", c.speedVariance, 54},
        {"radialAcceleration", c.radialAcceleration, 55},
        {"radialAccelVariance", c.radialAccelVariance, 56},
        {"tangentialAcceleration", c.tangentialAcceleration, 57},
        {"tangentialAccelVariance", c.tangentialAccelVariance, 58},
        {"maxRadius", c.maxRadius, 61},
        {"maxRadiusVariance", c.maxRadiusVariance, 62},
        {"minRadius", c.minRadius, 63},
        {"minRadiusVariance", c.minRadiusVariance, 64},
        {"rotatePerSecond", c.rotatePerSecond, 65},
        {"rotatePerSecondVariance", c.rotatePerSecondVariance, 66},
    };
    // The float comparison allows for rounding, since values such as 0.11 have no exact binary
    // form.
    for (const Field& f : fields) EXPECT_FLOAT_EQ(f.read, f.written) << f.key;
}

// Compares with a default-constructed object instead of fixed numbers, so the defaults may change
// without touching this test.
TEST(ParticleConfig, AnEmptyDictionaryKeepsTheDefaults)
{
    ParticleConfig c = ParticleConfig::fromDictionary({});
    ParticleConfig d;
    EXPECT_EQ(c.maxParticles, d.maxParticles);
    EXPECT_EQ(c.duration, d.duration);
    EXPECT_EQ(c.finishSize, d.finishSize);
    EXPECT_EQ(c.blendFunc(), BlendFunc::alphaPremultiplied());
    // With no particles and no lifespan the quotient would be 0/0; the rate must come out as zero,
    // not NaN.
    EXPECT_EQ(c.emissionRate(), 0.0);
}

// A bad entry leaves its field at the default and doesn't spoil its neighbours. Not every mismatch
// is an error, though: a numeric string counts as a number and the integer 1 as true.
TEST(ParticleConfig, IgnoresValuesOfTheWrongTypeAndNonFiniteNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A double can hold infinity and NaN, and either would spread through all later arithmetic if
    // it reached the lifespan or the angle.
    PropertyListDictionary d{{"maxParticles", V::array({})},         {"particleLifespan", V::real(inf)},
                             {"angle", V::real(std::nan(""))},       {"speed", V::string("12.5")},
                             {"textureFileName", V::integer(3)},     {"rotationIsDir", V::integer(1)},
                             {"textureImageData", V::string("H4sI")}};
    ParticleConfig c = ParticleConfig::fromDictionary(d);
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_EQ(c.lifespan, 0.0f);
    EXPECT_EQ(c.angle, 0.0f);
    EXPECT_EQ(c.speed, 12.5f); // numbers written as strings are read
    EXPECT_EQ(c.textureFileName, "");
    EXPECT_TRUE(c.rotationIsDir);
    // The mere presence of image data sets this flag; the text given here is not a complete
    // picture.
    EXPECT_TRUE(c.hasEmbeddedTexture);
}

// The count is clamped at both ends: a billion becomes kMaxParticles and -5 becomes 0, so code
// that sizes storage by it sees neither extreme.
TEST(ParticleConfig, CapsMaxParticles)
{
    ParticleConfig c = ParticleConfig::fromDictionary({{"maxParticles", V::integer(1'000'000'000)}});
    EXPECT_EQ(c.maxParticles, ParticleConfig::kMaxParticles);
    EXPECT_EQ(ParticleConfig::fromDictionary({{"maxParticles", V::integer(-5)}}).maxParticles, 0);
}

// Thirty particles living 1.5 s each give 20 births a second, the rate at which births just
// replace deaths once the system is full.
TEST(ParticleConfig, EmissionRateIsMaxParticlesOverLifespan)
{
    ParticleConfig c =
        ParticleConfig::fromDictionary({{"maxParticles", V::integer(30)}, {"particleLifespan", V::real(1.5)}});
    EXPECT_DOUBLE_EQ(c.emissionRate(), 30 / 1.5);
}

// A premultiplied texture already has its colour multiplied by alpha. Using GL_SRC_ALPHA as the
// source factor would multiply a second time and darken soft edges, so it becomes GL_ONE. The
// other valid factors here, the destination ones included, pass through unchanged.
TEST(ParticleConfig, TranslatesBlendFactorsForPremultipliedTextures)
{
    struct Case {
        int src, dst;
        BlendFunc expected;
    };
    for (Case k : {Case{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
                   Case{GL_SRC_ALPHA, GL_ONE, {GL_ONE, GL_ONE}},
                   Case{GL_ONE, GL_ONE_MINUS_SRC_ALPHA, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
                   Case{GL_DST_COLOR, GL_ZERO, {GL_DST_COLOR, GL_ZERO}},
                   // Not a blend factor: the default stays.
                   Case{12345, GL_ONE, BlendFunc::alphaPremultiplied()}}) {
        ParticleConfig c = ParticleConfig::fromDictionary(
            {{"blendFuncSource", V::integer(k.src)}, {"blendFuncDestination", V::integer(k.dst)}});
        // The message prints the factors as they stood in the dictionary, which identifies the
        // failing case.
        EXPECT_EQ(c.blendFunc(), k.expected) << k.src << " " << k.dst;
    }
}

// The numbers 0, 1 and 2 select the three types in turn. An unknown number, here 7, falls back to
// Free instead of being cast to an enumerator that doesn't exist.
TEST(ParticleConfig, ReadsThePositionTypes)
{
    for (auto [n, t] : {std::pair{0, ParticlePositionType::Free}, std::pair{1, ParticlePositionType::Relative},
                        std::pair{2, ParticlePositionType::Grouped}, std::pair{7, ParticlePositionType::Free}})
        EXPECT_EQ(ParticleConfig::fromDictionary({{"positionType", V::integer(n)}}).positionType, t) << n;
}

} // namespace
} // namespace engine
