// The game's pictures drawn by code: transparent around the shape, opaque
// inside, soft at the edges; and registered as the sprites the levels name.
#include "game/artwork.h"

#include <gtest/gtest.h>

#include "common/artwork_checks.h"
#include "platform/graphics/sprites.h"

namespace game {
namespace {

using testing_support::ArtCase;

// Runs each code-drawn texture through one shared check, then looks closer at two things that
// check leaves out. A case joins a texture maker with a point and a colour, and its name also
// names the generated test. The remaining tests read the marker's middle pixel directly and look
// pictures up by sprite name, which needs RegisterSprites to have run first.
class Artwork : public ::testing::TestWithParam<ArtCase> {};

TEST_P(Artwork, IsOpaqueInsideClearOutsideAndAntialiased) { testing_support::ExpectPaintedPicture(GetParam()); }

// The marker's point lies near its rim, at 0.91, because its centre is only faintly painted. Names
// must be unique and made of letters and digits, since the test framework builds test names from
// them.
INSTANTIATE_TEST_SUITE_P(
    Pictures, Artwork,
    ::testing::Values(ArtCase{"CircleMarker", MakeCircleMarkerTexture, {0.5f, 0.91f}, {1, 1, 1, 1}},
                      ArtCase{"Heart", MakeHeartTexture, {0.5f, 0.45f}, {1, 0, 0, 1}},
                      ArtCase{"SmallHeart", MakeSmallHeartTexture, {0.5f, 0.45f}, {1, 0, 0, 1}},
                      ArtCase{"GuideHand", MakeGuideHandTexture, {0.47f, 0.75f}, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArtworkDetail, MarkerCentreIsFaint) {
  const platform::Texture marker = MakeCircleMarkerTexture(100);
  const float centre = marker.PixelAt(50, 50).a;
  EXPECT_GT(centre, 0.1f);
  EXPECT_LT(centre, 0.4f);
}

TEST(ArtworkSprites, TheGamesPicturesAreSpritesBesideTheEnginesShapes) {
  RegisterSprites();
  platform::SpriteLibrary sprites;
  for (const char* name : {"circle", "heart", "small_heart", "hand", "gear", "star", "speaker", "disc", "cursor"})
    EXPECT_NE(sprites.Find(name).texture, nullptr) << name;
  EXPECT_TRUE(sprites.Find("rounded").nineSlice);
  EXPECT_FALSE(sprites.Find("heart").nineSlice);
}

}  // namespace
}  // namespace game
