/*
 * Checks the particle simulation on its own, without files, textures or a running engine. Each
 * test fills in a small ParticleConfig, steps a ParticleSimulation and compares the live particles
 * with values worked out by hand from the configuration. The first tests cover births, deaths and
 * repeatability, the middle ones motion and blending over a life, and the last ones the origin,
 * stopping, resetting and extreme steps. Configurations usually come from stillStream() and steps
 * from run(), so a test states only what differs.
 */
#include "engine/particles/particle_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Steps in eighths of a second, exact in binary, so that counts can be compared exactly.
constexpr float kEighth = 0.125f;

// A stream whose particles stay where they are born, as no speed or acceleration is set. One is
// born every lifespan / maxParticles seconds: 8 particles living 2 s give one every quarter
// second. A negative duration never ends.
ParticleConfig stillStream(int maxParticles, float lifespan, float duration)
{
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    c.duration = duration;
    c.startSize = 10;
    return c;
}

// Rounds the number of steps instead of cutting it off, because a quotient such as 1 / (1/60) can
// land just below 60 in floating point and would lose a step.
void run(ParticleSimulation& s, float seconds, float dt, Vec2 origin = {})
{
    for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) s.update(dt, origin);
}

TEST(ParticleSimulation, EmitsOneAtTheStartAndThenMaxParticlesOverLifespanPerSecond)
{
    ParticleConfig c = stillStream(8, 2.0f, -1); // 4 a second
    ParticleSimulation s(c);
    s.update(kEighth, {});
    EXPECT_EQ(s.count(), 1u);
    run(s, 1.0f - kEighth, kEighth); // one second in all: births at 0, ¼, ½ and ¾
    // The birth due at exactly one second belongs to the next step, so the count is 4 and not 5.
    EXPECT_EQ(s.count(), size_t(std::ceil(c.emissionRate() * 1.0)));
    EXPECT_TRUE(s.isActive());
}

// Births come at 8 a second and each particle lives one second. After 5 s about 40 have been born,
// but from the first death on each loss is matched by a birth and 8 remain.
TEST(ParticleSimulation, KeepsMaxParticlesAliveOnceTheFirstHaveDied)
{
    ParticleConfig c = stillStream(8, 1.0f, -1);
    ParticleSimulation s(c);
    run(s, 5.0f, kEighth);
    EXPECT_EQ(s.count(), size_t(c.maxParticles));
    for (const Particle& p : s.particles()) {
        EXPECT_GE(p.timeToLive, 0.0f);
        EXPECT_LE(p.timeToLive, c.lifespan);
    }
}

TEST(ParticleSimulation, GivesEachParticleALifeWithinTheVariance)
{
    ParticleConfig c = stillStream(200, 1.0f, -1);
    c.lifespanVariance = 0.25f;
    ParticleSimulation s(c, 99);
    // Half a second at 200 births a second gives about 100 particles. The shortest possible life
    // is 0.75 s, so none has died yet.
    run(s, 0.5f, kEighth);
    ASSERT_GT(s.count(), 50u);
    float shortest = 10, longest = 0;
    for (const Particle& p : s.particles()) {
        // Everyone is younger than half a second, so at least a quarter second remains.
        EXPECT_GT(p.timeToLive, c.lifespan - c.lifespanVariance - 0.5f);
        EXPECT_LE(p.timeToLive, c.lifespan + c.lifespanVariance);
        shortest = std::min(shortest, p.timeToLive);
        longest = std::max(longest, p.timeToLive);
    }
    EXPECT_GT(longest - shortest, c.lifespanVariance); // lives really vary
}

TEST(ParticleSimulation, ABurstStopsAfterItsDurationAndEmptiesAfterTheLastLife)
{
    ParticleConfig c = stillStream(8, 1.0f, 0.5f); // births at 0, ⅛, ¼ and ⅜
    ParticleSimulation s(c);
    run(s, 0.5f, kEighth);
    EXPECT_FALSE(s.isActive());
    // Eight a second for half a second makes 4; a birth due exactly when the duration ends no
    // longer happens.
    EXPECT_EQ(s.count(), size_t(std::ceil(c.emissionRate() * c.duration)));
    run(s, 0.5f, kEighth);
    EXPECT_GT(s.count(), 0u); // the youngest is ⅝ s old
    // The last particle is born at ⅜ s and dies at 1⅜ s, so nothing is left at 1½ s.
    run(s, 0.5f, kEighth);
    EXPECT_EQ(s.count(), 0u);
}

// At 60 births a second, several fall inside one coarse step of ⅛ s. The two runs can agree only
// if each particle is born at its own moment within the step and moved for just the rest of it.
TEST(ParticleSimulation, CountsAndAgesDoNotDependOnTheStepSize)
{
    ParticleConfig c = stillStream(90, 1.5f, -1);
    c.speed = 40;
    c.angleVariance = 180;
    ParticleSimulation fine(c, 5), coarse(c, 5);
    run(fine, 1.0f, 1.0f / 64);
    run(coarse, 1.0f, 1.0f / 8);
    // Particles are compared by index, which works because nobody dies within the second (lives
    // last 1.5 s) and both runs draw from the same seed.
    ASSERT_EQ(fine.count(), coarse.count());
    for (size_t i = 0; i < fine.count(); ++i) {
        const Particle &a = fine.particles()[i], &b = coarse.particles()[i];
        EXPECT_NEAR(a.timeToLive, b.timeToLive, 1e-4f);
        // The speed is constant, so the distance covered doesn't depend on how time is divided and
        // only rounding has to be tolerated.
        EXPECT_NEAR(a.position.x, b.position.x, 1e-2f);
        EXPECT_NEAR(a.position.y, b.position.y, 1e-2f);
    }
}

TEST(ParticleSimulation, RepeatsItselfForTheSameSeedOnly)
{
    ParticleConfig c = stillStream(50, 1.0f, -1);
    c.speed = 100;
    c.angleVariance = 180;
    c.startSizeVariance = 5;
    ParticleSimulation a(c, 42), b(c, 42), other(c, 43);
    run(a, 0.5f, kEighth);
    run(b, 0.5f, kEighth);
    run(other, 0.5f, kEighth);
    ASSERT_EQ(a.count(), b.count());
    bool differs = false;
    for (size_t i = 0; i < a.count(); ++i) {
        // Exact equality is intended: the same seed and the same steps must repeat every operation
        // bit for bit.
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
        // Indexing `other` with a's count works because the seed affects neither the birth times
        // nor, without a lifespan variance, the deaths.
        differs = differs || !(a.particles()[i].position == other.particles()[i].position);
    }
    EXPECT_TRUE(differs);
}

// One particle born at the origin at rest, falling for a second.
TEST(ParticleSimulation, GravityAcceleratesParticlesAsTheFileSays)
{
    // With one particle per ten seconds, the first is the only one born during the test.
    ParticleConfig c = stillStream(1, 10.0f, -1);
    c.gravity = {30, -100};
    ParticleSimulation s(c);
    const float dt = 1.0f / 60, t = 1.0f;
    run(s, t, dt);
    ASSERT_EQ(s.count(), 1u);
    const Particle& p = s.particles()[0];
    // Stepping with Euler's method drifts from ½·g·t² by at most |g|·t·dt.
    EXPECT_NEAR(p.position.x, 0.5f * c.gravity.x * t * t, std::abs(c.gravity.x) * t * dt);
    EXPECT_NEAR(p.position.y, 0.5f * c.gravity.y * t * t, std::abs(c.gravity.y) * t * dt);
    // Velocity gets a much tighter tolerance than position: adding a constant acceleration step by
    // step gives g·t whatever the step size, apart from rounding.
    EXPECT_NEAR(p.velocity.y, c.gravity.y * t, 1e-3f);
}

TEST(ParticleSimulation, EmitsAlongTheAngleCounterClockwiseFromRight)
{
    struct Case {
        float angle;
        Vec2 direction;
    };
    // At 240° the direction is (cos, sin) = (-0.5, -0.866), so half a second at speed 60 should
    // end near (-15, -26).
    for (Case k : {Case{0, {1, 0}}, Case{90, {0, 1}}, Case{180, {-1, 0}}, Case{240, {-0.5f, -0.8660254f}}}) {
        ParticleConfig c = stillStream(1, 10.0f, -1);
        c.angle = k.angle;
        c.speed = 60;
        ParticleSimulation s(c);
        run(s, 0.5f, kEighth);
        ASSERT_EQ(s.count(), 1u);
        Vec2 p = s.particles()[0].position;
        EXPECT_NEAR(p.x, k.direction.x * c.speed * 0.5f, 1e-3f) << k.angle;
        EXPECT_NEAR(p.y, k.direction.y * c.speed * 0.5f, 1e-3f) << k.angle;
    }
}

TEST(ParticleSimulation, RadialAccelerationPushesOutAndTangentialTurnsCounterClockwise)
{
    ParticleConfig c = stillStream(1, 10.0f, -1);
    c.sourcePositionVariance = {0, 0};
    c.speed = 10; // starts moving right so that it has a direction from the origin
    c.radialAcceleration = 50;
    ParticleSimulation out(c);
    run(out, 1.0f, 1.0f / 64);
    // Speed alone covers 10 units, and a full second of outward acceleration would add ½·50 = 25.
    // Asking for 40% of that, a total above 20, shows the push without depending on how the first
    // steps are handled.
    EXPECT_GT(out.particles()[0].position.x, c.speed * 1.0f + 0.4f * 0.5f * c.radialAcceleration);
    EXPECT_NEAR(out.particles()[0].position.y, 0, 1e-3f);

    c.radialAcceleration = 0;
    c.tangentialAcceleration = 50;
    ParticleSimulation turn(c);
    run(turn, 1.0f, 1.0f / 64);
    EXPECT_GT(turn.particles()[0].position.y, 1.0f); // turned towards +y from +x
}

// In this mode the position follows from an angle and a shrinking radius. Halfway through a 2 s
// life the radius is (100 + 20) / 2 = 60.
TEST(ParticleSimulation, RadiusModeCirclesFromMaxToMinRadius)
{
    ParticleConfig c = stillStream(1, 2.0f, -1);
    c.mode = EmitterMode::Radius;
    c.maxRadius = 100;
    c.minRadius = 20;
    c.rotatePerSecond = 90;
    ParticleSimulation s(c);
    run(s, 1.0f, kEighth);
    ASSERT_EQ(s.count(), 1u);
    const Particle& p = s.particles()[0];
    float halfway = (c.maxRadius + c.minRadius) / 2;
    EXPECT_NEAR(p.position.length(), halfway, 1e-2f);
    // Angle 0 plus 90° in a second: straight up.
    EXPECT_NEAR(p.position.x, 0, 1e-2f);
    EXPECT_NEAR(p.position.y, halfway, 1e-2f);
}

// Each property runs linearly from its start to its finish value, so half a life gives the
// midpoints: size 20 between 10 and 30, and rotation 90 between 0 and 180.
TEST(ParticleSimulation, BlendsColourSizeAndSpinOverALife)
{
    ParticleConfig c = stillStream(1, 2.0f, -1);
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0};
    c.startSize = 10;
    c.finishSize = 30;
    c.rotationStart = 0;
    c.rotationEnd = 180;
    ParticleSimulation s(c);
    run(s, 1.0f, kEighth); // half its life
    const Particle& p = s.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 20, 1e-3f);
    EXPECT_NEAR(p.rotation, 90, 1e-3f);
}

// Here -1 is a marker, not a size. Blended like any other value, it would have shrunk the particle
// to 12 - 0.75 · 13 = 2.25 by three quarters of its life.
TEST(ParticleSimulation, FinishSizeMinusOneKeepsTheStartSize)
{
    ParticleConfig c = stillStream(1, 2.0f, -1);
    c.startSize = 12;
    c.finishSize = -1;
    ParticleSimulation s(c);
    run(s, 1.5f, kEighth);
    EXPECT_FLOAT_EQ(s.particles()[0].size, c.startSize);
}

TEST(ParticleSimulation, EmitsAtTheOriginGivenAtEmission)
{
    ParticleConfig c = stillStream(8, 4.0f, -1); // every half second
    ParticleSimulation s(c);
    s.update(kEighth, {10, 20});
    // The second birth is due at 0.5 s and this run covers 0.125 s to 0.625 s, so it takes the new
    // origin. The first particle keeps the one it was born with.
    run(s, 0.5f, kEighth, {300, 400});
    ASSERT_EQ(s.count(), 2u);
    EXPECT_EQ(s.particles()[0].origin, Vec2(10, 20));
    EXPECT_EQ(s.particles()[1].origin, Vec2(300, 400));
}

TEST(ParticleSimulation, StopLetsParticlesRunOutAndResetStartsAgain)
{
    ParticleConfig c = stillStream(8, 1.0f, -1);
    ParticleSimulation s(c);
    run(s, 0.5f, kEighth);
    size_t before = s.count();
    s.stop();
    // A birth is due in this very step and no particle is old enough to die, so an unchanged count
    // shows that stop() took effect at once.
    s.update(kEighth, {});
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(s.count(), before);
    run(s, 1.0f, kEighth);
    EXPECT_EQ(s.count(), 0u);
    s.reset();
    EXPECT_TRUE(s.isActive());
    EXPECT_EQ(s.elapsed(), 0.0f);
    // After reset() the first birth comes in the first step again, as in a new simulation.
    s.update(kEighth, {});
    EXPECT_EQ(s.count(), 1u);
}

TEST(ParticleSimulation, AnEmptyConfigurationNeverEmits)
{
    ParticleSimulation s;
    EXPECT_FALSE(s.isActive());
    run(s, 1.0f, kEighth);
    EXPECT_EQ(s.count(), 0u);
}

// At 16 particles per 100 s, a step of a million seconds makes 160,000 births due, yet no more
// than 16 may be held.
TEST(ParticleSimulation, NeverHoldsMoreThanMaxParticlesEvenForAHugeStep)
{
    ParticleConfig c = stillStream(16, 100.0f, -1);
    ParticleSimulation s(c);
    s.update(1e6f, {});
    EXPECT_EQ(s.count(), 16u);
    // A NaN or negative step must leave the particles alone; a NaN added to the clock would never
    // go away again.
    s.update(std::nanf(""), {});
    s.update(-1, {});
    EXPECT_EQ(s.count(), 16u);
}

} // namespace
} // namespace engine
