// ParticleSystem as a node, stepped by hand without an engine: where particles stand as the
// system and its parent move, turn and scale.
#include "engine/particles/particle_system.h"

#include "tests/support/headless_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// One eighth is exact in binary, so steps add up without rounding: 20 of them make exactly 2.5 s.
constexpr float kStep = 0.125f;

// Particles that stand still where they are born, one every 2.5 s.
ParticleConfig stillParticles(ParticlePositionType type)
{
    ParticleConfig c;
    c.maxParticles = 4;
    // Ten seconds of life shared among four particles gives the interval: 10 / 4 = 2.5 s.
    c.lifespan = 10;
    c.startSize = 8;
    c.positionType = type;
    return c;
}

// The midpoint of a diagonal, which is also the centre of a quad that has been turned or scaled.
Vec2 centre(const Quad& q) { return {(q.bl.x + q.tr.x) / 2, (q.bl.y + q.tr.y) / 2}; }

// Quads in world coordinates at full opacity, in the order of the particles. Nothing is simulated
// here, so calling it again after moving a node shows the effect of the transform alone.
std::vector<Quad> quadsOf(const ParticleSystem& s)
{
    std::vector<Quad> out;
    s.appendQuads(s.nodeToWorldTransform(), 255, out);
    return out;
}

// Runs whole steps only and drops any remainder: 1.0 s makes 8 steps, while 0.3 s would make 2.
// Use multiples of kStep.
void run(ParticleSystem& s, float seconds)
{
    for (int i = 0, n = int(seconds / kStep); i < n; ++i) s.update(kStep);
}

// One particle at A, the system moved to B, one more particle; then where the two stand.
std::vector<Vec2> bornAtTwoPlaces(ParticleSystem& s, Node& mover, Vec2 a, Vec2 b)
{
    // The mover is either the system itself or its parent, so the same steps serve both kinds of
    // test.
    mover.setPosition(a);
    // The first particle is born in this single step, while the mover still stands at a.
    s.update(kStep);
    mover.setPosition(b);
    // Brings the total to 2.625 s: past the second birth, 2.5 s after the first, and well before a
    // third.
    run(s, 2.5f);
    std::vector<Vec2> out;
    for (const Quad& q : quadsOf(s)) out.push_back(centre(q));
    return out;
}

TEST(ParticleSystemNode, FreeParticlesStayWhereTheyWereEmittedAndGroupedOnesMoveWithTheSystem)
{
    const Vec2 a{100, 100}, b{300, 150};
    struct Case {
        ParticlePositionType type;
        Vec2 first, second;
    };
    // A free particle keeps its birthplace, so the first stays at a. Grouped ones keep their
    // offset from the system, which is zero here, so both end at b.
    for (Case k : {Case{ParticlePositionType::Free, a, b}, Case{ParticlePositionType::Grouped, b, b}}) {
        RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(stillParticles(k.type));
        std::vector<Vec2> at = bornAtTwoPlaces(*s, *s, a, b);
        ASSERT_EQ(at.size(), 2u);
        EXPECT_EQ(at[0], k.first) << int(k.type);
        EXPECT_EQ(at[1], k.second) << int(k.type);
    }
}

TEST(ParticleSystemNode, RelativeParticlesFollowTheParentButNotTheSystem)
{
    RefPtr<Node> parent = Node::create();
    RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(stillParticles(ParticlePositionType::Relative));
    parent->addChild(s);
    parent->setPosition(10, 20);

    std::vector<Vec2> moved = bornAtTwoPlaces(*s, *s, {100, 100}, {300, 150});
    ASSERT_EQ(moved.size(), 2u);
    // World positions are the system's place at birth plus the parent's (10, 20): (100, 100) gives
    // (110, 120) and (300, 150) gives (310, 170).
    EXPECT_EQ(moved[0], Vec2(110, 120));
    EXPECT_EQ(moved[1], Vec2(310, 170));

    // No update runs after this move, so the change must come from the transform used for the
    // quads. The parent went by (40, 40), and so do both particles.
    parent->setPosition(50, 60);
    std::vector<Vec2> carried;
    for (const Quad& q : quadsOf(*s)) carried.push_back(centre(q));
    EXPECT_EQ(carried[0], Vec2(150, 160));
    EXPECT_EQ(carried[1], Vec2(350, 210));
}

TEST(ParticleSystemNode, FreeParticlesStayInTheWorldWhenTheParentMoves)
{
    RefPtr<Node> parent = Node::create();
    RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(stillParticles(ParticlePositionType::Free));
    parent->addChild(s);
    s->setPosition(100, 100);
    // Here the parent moves and the system keeps its local (100, 100). The second particle is born
    // at (100 + 40, 100 - 30) = (140, 70), and the first stays where it was.
    std::vector<Vec2> at = bornAtTwoPlaces(*s, *parent, {0, 0}, {40, -30});
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], Vec2(100, 100));
    EXPECT_EQ(at[1], Vec2(140, 70));
}

TEST(ParticleSystemNode, ScaleEnlargesParticlesAndTheirPaths)
{
    ParticleConfig c = stillParticles(ParticlePositionType::Grouped);
    c.speed = 40; // to the right
    RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(c);
    s->setPosition(200, 200);
    s->setScale(2);
    run(*s, 1.0f);
    std::vector<Quad> q = quadsOf(*s);
    ASSERT_FALSE(q.empty());
    const Particle& oldest = s->simulation().particles()[0];
    // A grouped particle's position is stored relative to the system and unscaled, so the scale of
    // 2 applies to the distance travelled as well as to the size, 8 px becoming 16.
    EXPECT_NEAR(centre(q[0]).x, 200 + 2 * oldest.position.x, 1e-3f);
    EXPECT_NEAR(q[0].br.x - q[0].bl.x, 2 * c.startSize, 1e-3f);
}

TEST(ParticleSystemNode, RotationTurnsTheEmissionClockwise)
{
    ParticleConfig c = stillParticles(ParticlePositionType::Free);
    c.speed = 40; // to the right before turning
    RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(c);
    s->setPosition(200, 200);
    s->setRotation(90);
    run(*s, 1.0f);
    Vec2 first = centre(quadsOf(*s)[0]);
    EXPECT_NEAR(first.x, 200, 1e-3f);
    // At 40 px/s the first particle has gone about 35 to 40 px after 1 s, depending on whether its
    // birth step counts, so 30 leaves room for both.
    EXPECT_LT(first.y, 200 - 30); // turned clockwise: downwards
}

TEST(ParticleSystemNode, OpacityAndColourArePremultipliedIntoTheVertices)
{
    ParticleConfig c = stillParticles(ParticlePositionType::Free);
    // Start and finish colours are equal, so the particle's age has no influence on the values
    // checked below.
    c.startColor = c.finishColor = {1, 0.5f, 0, 0.5f};
    RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(c);
    s->update(kStep);
    std::vector<Quad> out;
    s->appendQuads(s->nodeToWorldTransform(), 128, out);
    ASSERT_EQ(out.size(), 1u);
    // The particle's alpha times the opacity passed in: 0.5 * 128 / 255 is about 0.251, or 64 as a
    // byte. Red is then 64, green half of that, 32, and blue 0.
    float alpha = 0.5f * 128 / 255;
    EXPECT_NEAR(out[0].tl.a, alpha * 255, 1);
    EXPECT_NEAR(out[0].tl.r, 1.0f * alpha * 255, 1);
    EXPECT_NEAR(out[0].tl.g, 0.5f * alpha * 255, 1);
    EXPECT_EQ(out[0].tl.b, 0);
}

TEST(ParticleSystemNode, TakesBlendAndPositionTypeFromTheDescription)
{
    PropertyListDictionary d{{"maxParticles", PropertyListValue::integer(5)},
                             {"particleLifespan", PropertyListValue::real(1)},
                             {"blendFuncSource", PropertyListValue::integer(GL_SRC_ALPHA)},
                             {"blendFuncDestination", PropertyListValue::integer(GL_ONE)},
                             {"positionType", PropertyListValue::integer(2)}};
    RefPtr<ParticleSystem> s = ParticleSystem::createWithDictionary(d, "additive");
    // The description asks for GL_SRC_ALPHA as source, but the vertex colours are already
    // multiplied by alpha. The factor therefore becomes GL_ONE, as alpha would otherwise be
    // applied twice.
    EXPECT_EQ(s->blendFunc(), (BlendFunc{GL_ONE, GL_ONE}));
    EXPECT_EQ(s->positionType(), ParticlePositionType::Grouped);
    EXPECT_EQ(s->name(), "additive");
    EXPECT_STREQ(s->typeName(), "ParticleSystem");
}

TEST(ParticleSystemNode, DescribesItsLiveCount)
{
    RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(stillParticles(ParticlePositionType::Free));
    run(*s, 1.0f);
    NodeDescription d;
    s->describe(d);
    // The count is an optional field, so it must be known to be set before it is read below.
    ASSERT_TRUE(d.particles.has_value());
    EXPECT_EQ(*d.particles, int(s->particleCount()));
    EXPECT_GT(*d.particles, 0);
}

TEST(ParticleSystemNode, AutoRemoveLeavesTheParentOnceStoppedAndEmpty)
{
    ParticleConfig c = stillParticles(ParticlePositionType::Free);
    c.lifespan = 0.5f;
    // Emission ends at 0.25 s and lives last 0.5 s, so the last particle dies at about 0.75 s. The
    // check at 0.5 s falls between the two, and the one at 1.5 s after both.
    c.duration = 0.25f;
    RefPtr<Node> parent = Node::create();
    // The control: the same configuration without the flag must still have its parent at the end.
    RefPtr<ParticleSystem> kept = ParticleSystem::createWithConfig(c);
    RefPtr<ParticleSystem> leaves = ParticleSystem::createWithConfig(c);
    leaves->setAutoRemoveOnFinish(true);
    parent->addChild(kept);
    parent->addChild(leaves);
    run(*kept, 0.5f);
    run(*leaves, 0.5f);
    EXPECT_EQ(leaves->parent(), parent.get()); // stopped, but particles still live
    run(*kept, 1.0f);
    // The system leaves its parent partway through this run, and the remaining updates still reach
    // it; the RefPtr held here keeps it alive.
    run(*leaves, 1.0f);
    EXPECT_EQ(leaves->parent(), nullptr);
    EXPECT_EQ(kept->parent(), parent.get());
}

TEST(ParticleSystemNode, StopAndResetControlEmission)
{
    RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(stillParticles(ParticlePositionType::Free));
    run(*s, 1.0f);
    size_t live = s->particleCount();
    s->stopSystem();
    // With lives of 10 s no particle dies in this extra second, so a stopped system keeps its
    // count until the reset clears it.
    run(*s, 1.0f);
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->particleCount(), live);
    s->resetSystem();
    EXPECT_TRUE(s->isActive());
    EXPECT_EQ(s->particleCount(), 0u);
}

TEST(ParticleSystemNode, TheSameRunSeedMakesTheSameSystems)
{
    ParticleConfig c = stillParticles(ParticlePositionType::Free);
    c.speed = 50;
    // Spreads the directions over the full circle, so that a different random sequence shows up in
    // the velocity.
    c.angleVariance = 180;
    auto firstAngles = [&] {
        RefPtr<ParticleSystem> s = ParticleSystem::createWithConfig(c);
        run(*s, 3.0f);
        // The second particle, born about 2.5 s into the 3 s run.
        return s->simulation().particles()[1].velocity;
    };
    auto twoSystems = [&](unsigned seed) {
        // The engine must be alive while the systems are created, since the run's seed reaches
        // them through it. It is destroyed when the lambda returns, so each call is a run of its
        // own.
        test::HeadlessEngine e(16, 16, GLIMMERLY_FIXTURES_DIR, nullptr, seed);
        Vec2 a = firstAngles();
        return std::pair{a, firstAngles()};
    };
    auto [a, b] = twoSystems(7);
    // Equal to the last bit: the same seed has to repeat the whole random sequence, not just
    // resemble it.
    EXPECT_EQ(twoSystems(7).first, a);
    EXPECT_FALSE(a == b) << "the second system of a run differs from the first";
    EXPECT_FALSE(twoSystems(8).first == a) << "another seed, other particles";
}

} // namespace
} // namespace engine
