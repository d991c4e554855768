// Where things are inside the pictures: the girl's features under the spa's fixed points, tool
// tips at their hit points, hands turning about the clock's middle, soft brushes and textures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "asset_files.h"

using namespace asset_test;

namespace {

// The close-up girl "1.png" stands at face (384, 588); a face point (X, Y) is at
// (X - 384 + w/2, Y - 588 + h/2) in her pictures, from their bottom-left corner.
struct FacePoint {
  double x;
  double y;
};

std::array<double, 2> inGirl(const Picture& picture, FacePoint point, FacePoint centre = {384, 588}) {
  return {point.x - centre.x + picture.width() / 2.0, point.y - centre.y + picture.height() / 2.0};
}

// The largest alpha within `radius` of (x, y), from the bottom-left corner.
int alphaNear(const Picture& picture, double x, double y, int radius) {
  int best = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius) best = std::max(best, picture.alphaFromBottomLeft(x + dx, y + dy));
    }
  }
  return best;
}

// A point `offset` from a picture's centre on screen, after the picture turns clockwise by
// `degrees`, expressed in the unturned picture (from its bottom-left corner, y up).
std::array<double, 2> beforeTurn(const Picture& picture, double offsetX, double offsetY, double degrees) {
  const double angle = degrees * std::numbers::pi / 180.0;
  const double x = offsetX * std::cos(angle) - offsetY * std::sin(angle);
  const double y = offsetX * std::sin(angle) + offsetY * std::cos(angle);
  return {picture.width() / 2.0 + x, picture.height() / 2.0 + y};
}

const FacePoint kEyes[] = {{327, 675}, {468, 675}};
const FacePoint kPimples[] = {{318, 609}, {330, 760}, {417, 782}, {445, 626}, {471, 577}};
const FacePoint kStrayHairs[] = {{289, 724}, {298, 727}, {314, 727}, {325, 727}, {339, 725}, {350, 719},
                                 {491, 726}, {479, 729}, {467, 728}, {455, 727}, {447, 725}, {437, 721}};

}  // namespace

TEST(PictureGeometry, TheEyesAreWhereTheCucumberSlicesLandAndTheSlicesCoverThem) {
  const Picture eyes(assetDir() / "eyes.png");
  const Picture cuke(assetDir() / "cuke.png");
  for (const FacePoint eye : kEyes) {
    const auto [x, y] = inGirl(eyes, eye);
    EXPECT_EQ(eyes.alphaFromBottomLeft(x, y), 255) << "no eye at face " << eye.x << "," << eye.y;
    // The eye ends inside the slice: no eye pixel beyond the slice's radius.
    const double radius = cuke.width() / 2.0;
    EXPECT_LT(alphaNear(eyes, x - radius - 4, y, 2), 10);
    EXPECT_LT(alphaNear(eyes, x, y + radius + 4, 2), 10);
  }
  const Picture shut(assetDir() / "eyes-shut.png");
  const Picture base(assetDir() / "eyes_1.png");
  for (const FacePoint eye : kEyes) {
    const auto [x, y] = inGirl(shut, eye);
    EXPECT_GT(alphaNear(shut, x, y, 20), 200);
    EXPECT_EQ(base.alphaFromBottomLeft(x, y), 255);
  }
}

TEST(PictureGeometry, TheMouthIsAtTheLipLayer) {
  const Picture lips(assetDir() / "lips.png");
  const auto [x, y] = inGirl(lips, {397, 560});
  EXPECT_GT(alphaNear(lips, x, y, 4), 200);
}

TEST(PictureGeometry, PimplesAndStrayHairsLieOnTheFaceAndTheTowelLeavesThemFree) {
  const Picture girl(assetDir() / "1.png");
  const Picture towel(assetDir() / "towel.png");
  auto check = [&](FacePoint point) {
    const auto [x, y] = inGirl(girl, point);
    EXPECT_EQ(girl.alphaFromBottomLeft(x, y), 255) << "not on the face: " << point.x << "," << point.y;
    const auto [tx, ty] = inGirl(towel, point, {384, 610});
    EXPECT_EQ(alphaNear(towel, tx, ty, 6), 0) << "under the towel: " << point.x << "," << point.y;
  };
  for (const FacePoint point : kPimples) check(point);
  for (const FacePoint point : kStrayHairs) check(point);
}

TEST(PictureGeometry, ShampooFoamSpotsLieOnTheHair) {
  // The 37 spots where the shampoo wash makes foam.
  const FacePoint spots[] = {{210, 269}, {193, 341}, {330, 367}, {208, 391}, {266, 356}, {313, 455}, {188, 482},
                             {258, 501}, {299, 513}, {199, 577}, {259, 564}, {187, 636}, {244, 636}, {207, 711},
                             {252, 718}, {259, 805}, {291, 867}, {313, 806}, {369, 878}, {385, 826}, {450, 882},
                             {447, 821}, {503, 837}, {491, 791}, {554, 807}, {524, 760}, {572, 744}, {544, 682},
                             {594, 577}, {541, 541}, {477, 470}, {496, 408}, {559, 440}, {608, 462}, {517, 350},
                             {615, 328}, {602, 616}};
  const Picture hair(assetDir() / "hair_Shampoo.png");
  int onHair = 0;
  for (const FacePoint spot : spots) {
    const auto [x, y] = inGirl(hair, spot);
    if (alphaNear(hair, x, y, 14) > 200) ++onHair;
  }
  // The spots trace the long hair around the face; a few may fall just beside it.
  EXPECT_GE(onHair, static_cast<int>(std::size(spots)) * 3 / 4);
}

TEST(PictureGeometry, TheFingerHoldsTheShowerHeadAndTheSprayLeavesItsNozzles) {
  const Picture shower(assetDir() / "shower.png");
  EXPECT_GT(alphaNear(shower, shower.width() / 2.0 - 20, shower.height() / 2.0 + 380, 6), 200);
  EXPECT_GT(alphaNear(shower, shower.width() / 2.0 - 85, shower.height() / 2.0 + 390, 12), 200);
}

TEST(PictureGeometry, ToolTipsReachTheirHitPointsWhenTurned) {
  struct Tip {
    const char* name;
    double x, y, degrees;
  };
  // Hit points relative to the touch (the picture's centre) while the tool is turned.
  const Tip tips[] = {{"applier_05.png", -67, -38, 35},
                      {"applier_04.png", -67, -38, 35},
                      {"tweezers_002.png", -40, 40, 30},
                      {"acne_remover_06.png", -25, 45, 25}};
  for (const Tip& tip : tips) {
    const Picture tool(assetDir() / tip.name);
    const auto [x, y] = beforeTurn(tool, tip.x, tip.y, tip.degrees);
    EXPECT_GT(alphaNear(tool, x, y, 12), 200) << tip.name;
  }
}

TEST(PictureGeometry, ClockHandsStartAtTheMiddleAndPointUp) {
  for (const char* name : {"minute.png", "second.png"}) {
    const Picture hand(assetDir() / name);
    const double cx = hand.width() / 2.0, cy = hand.height() / 2.0;
    EXPECT_GT(alphaNear(hand, cx, cy, 4), 200) << name;
    EXPECT_GT(alphaNear(hand, cx, cy + hand.height() * 0.25, 3), 200) << name;
    EXPECT_EQ(alphaNear(hand, cx, cy - hand.height() * 0.35, 3), 0) << name;
  }
}

TEST(PictureGeometry, LensesLandOnTheEyesOfTheCloseUpGirlAndOfTheModel) {
  const Picture lens(assetDir() / "eye_1.png");
  const Picture whites(assetDir() / "eyes_1.png");
  const Picture model(assetDir() / "dress_model_1.png");
  const int w = lens.width(), h = lens.height();
  for (const auto& [x0, x1] : {std::pair{0, w / 2}, std::pair{w / 2, w}}) {
    const auto [ix, iy] = lens.opaqueCentre(x0, 0, x1, h);
    ASSERT_GE(ix, 0);
    // Makeup screen: the lens layer at face (398, 673) over the eyes at the girl's position.
    const auto [gx, gy] = inGirl(whites, {398 + ix - w / 2.0, 673 + iy - h / 2.0});
    EXPECT_EQ(whites.alphaFromBottomLeft(gx, gy), 255);
    // Wardrobe: the lens layer at the model's (306, 810), shrunk to 0.32, over her eye whites.
    const double mx = 306 + (ix - w / 2.0) * 0.32, my = 810 + (iy - h / 2.0) * 0.32;
    const auto rgb = model.rgbFromBottomLeft(mx, my);
    EXPECT_GT(std::min({rgb[0], rgb[1], rgb[2]}), 235) << "no eye white under the lens at " << mx << "," << my;
  }
}

TEST(PictureGeometry, TheBrushIsSoftAndRound) {
  const Picture brush(assetDir() / "doting.png");
  const double c = brush.width() / 2.0;
  EXPECT_GE(brush.alphaFromBottomLeft(c, c), 230);
  int previous = 256;
  for (int r = 0; r < static_cast<int>(c); r += 3) {
    const int alpha = brush.alphaFromBottomLeft(c + r, c);
    EXPECT_LE(alpha, previous) << "alpha rises at radius " << r;
    previous = alpha;
  }
  EXPECT_LE(brush.alphaFromBottomLeft(brush.width() - 1, c), 16);
  EXPECT_EQ(brush.alphaAt(0, 0), 0);
}

TEST(PictureGeometry, ParticleTexturesAreWhiteOnTransparentWithSoftEdges) {
  for (const char* name : {"particle_spark.png", "particle_drop.png", "particle_smoke.png", "particle_heart.png"}) {
    const Picture texture(assetDir() / name);
    EXPECT_TRUE(texture.isGreyscale()) << name;
    int soft = 0, solid = 0;
    for (int y = 0; y < texture.height(); ++y) {
      for (int x = 0; x < texture.width(); ++x) {
        const int alpha = texture.alphaAt(x, y);
        if (alpha > 0 && alpha < 200) ++soft;
        if (alpha >= 200) ++solid;
        if (x == 0 || y == 0 || x == texture.width() - 1 || y == texture.height() - 1) {
          EXPECT_EQ(alpha, 0) << name;
        }
      }
    }
    EXPECT_GT(soft, 40) << name << " has hard edges";
    EXPECT_GT(solid + soft, 400) << name << " is nearly empty";
  }
}
