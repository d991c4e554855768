// Painting a mask on: the snapshot changes nothing on screen, each move erases one print that
// shows the overlay, nothing is read back, and a page change starts from a fresh snapshot.
#include "engine/render/framebuffer.h"
#include "tests/game/spa/spa_test.h"

#include <cstdlib>

namespace game_test {
namespace {

using engine::Vec2;

class SpaPaintingTest : public SpaTest {
protected:
    void SetUp() override
    {
        SpaTest::SetUp();
        enterSpa();
        goToPage(3);
    }
    // Where the eraser prints on the cheeks, between eyes and mouth, and a spot it never reaches.
    std::vector<Vec2> brushPath() const { return line(grid(300, 590), grid(480, 590), 10); }
    Vec2 forehead() const { return grid(384, 730); }
    Vec2 fingerFor(Vec2 brush) const { return brush + Vec2{67 * sm(), 38 * sm()}; }

    engine::Color4B pixel(const engine::Image& shot, Vec2 p) { return engine::test::pixelAt(shot, int(p.x), int(p.y)); }
    // The largest channel difference between two shots at p.
    int difference(const engine::Image& a, const engine::Image& b, Vec2 p)
    {
        engine::Color4B x = pixel(a, p), y = pixel(b, p);
        return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
    }
    std::vector<Vec2> samples() const
    {
        std::vector<Vec2> out = brushPath();
        for (Vec2 p : {forehead(), grid(100, 500), grid(650, 300), grid(384, 300), grid(384, 520)}) out.push_back(p);
        return out;
    }
};

TEST_F(SpaPaintingTest, TheSnapshotChangesNoPixel)
{
    engine::Image before = host().screenshot();
    host().touchDown(centreOf("applier_05.png"));
    ASSERT_TRUE(spa()->paintPrepared());
    ASSERT_TRUE(spa()->paintCanvas()->isVisible());
    ASSERT_TRUE(shown("mask.png"));
    engine::Image after = host().screenshot();
    for (Vec2 p : samples()) EXPECT_LE(difference(before, after, p), 2) << p.x << ", " << p.y;
    host().touchUp(centreOf("applier_05.png"));
}

TEST_F(SpaPaintingTest, TheAppliersPathShowsTheMaskAndNothingElseChanges)
{
    engine::Image before = host().screenshot();
    host().touchDown(centreOf("applier_05.png"));
    unsigned long readsBefore = engine::Framebuffer::pixelReads();
    for (Vec2 brush : brushPath()) host().touchMove(fingerFor(brush));
    host().touchMove(fingerFor(brushPath().back())); // prints where the last move left the eraser
    EXPECT_EQ(engine::Framebuffer::pixelReads(), readsBefore) << "painting reads no pixel back";
    host().touchUp(fingerFor(brushPath().back()));
    letToolLand();

    engine::Image painted = host().screenshot();
    // The mask's pink, nearly opaque over the skin.
    const engine::Color4B maskPink{246, 161, 197, 255};
    for (Vec2 p : brushPath()) {
        engine::Color4B now = pixel(painted, p);
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        EXPECT_NEAR(now.r, maskPink.r, 20);
        EXPECT_NEAR(now.g, maskPink.g, 20);
        EXPECT_NEAR(now.b, maskPink.b, 20);
    }
    EXPECT_LE(difference(before, painted, forehead()), 2) << "untouched skin stays as it was";
    EXPECT_LE(difference(before, painted, grid(384, 300)), 2);
}

TEST_F(SpaPaintingTest, APageChangeAndAReturnStartFromAFreshSnapshot)
{
    engine::Image before = host().screenshot();
    drag(centreOf("applier_05.png"), [&] {
        std::vector<Vec2> path;
        for (Vec2 brush : brushPath()) path.push_back(fingerFor(brush));
        return path;
    }());
    letToolLand();
    pressPage(true);
    EXPECT_FALSE(spa()->paintPrepared());
    EXPECT_FALSE(spa()->paintCanvas()->isVisible());
    EXPECT_FALSE(shown("mask.png"));
    pressPage(false);
    host().runFrames(30);

    host().touchDown(centreOf("applier_05.png"));
    EXPECT_TRUE(spa()->paintPrepared());
    host().runFrames(1);
    engine::Image fresh = host().screenshot();
    for (Vec2 p : brushPath())
        EXPECT_LE(difference(before, fresh, p), 2) << "nothing of the earlier painting at " << p.x;
    host().touchUp(centreOf("applier_05.png"));
}

} // namespace
} // namespace game_test
