#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "zone/web/avatar.h"

namespace qinglan::zone {
namespace {

// Pixels that differ clearly between two pictures of the same size.
int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3)
    if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30) ++count;
  return count;
}

TEST(Avatar, TheSameSubjectAlwaysGivesTheSamePicture) {
  const AvatarSubject subject{"青云子", 1, "男"};
  EXPECT_EQ(avatarPixels(subject), avatarPixels(subject));
  EXPECT_EQ(avatarPng(subject), avatarPng(subject));
  EXPECT_EQ(avatarPng(subject).substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(avatarPixels(subject).size(), std::size_t(kAvatarSize * kAvatarSize * 3));
}

TEST(Avatar, NamesRacesAndGendersEachChangeTheFace) {
  // Four players in one arena, and one player in each other dress: every
  // pair differs in a good part of the picture, not a few pixels.
  const AvatarSubject subjects[] = {
      {"青云子", 1, "男"}, {"紫霞", 1, "男"},   {"玄冥", 1, "男"},   {"白石", 1, "男"},
      {"青云子", 2, "男"}, {"青云子", 3, "男"}, {"青云子", 1, "女"}, {"青云子", 0, ""},
  };
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const AvatarSubject& s : subjects) pictures.push_back(avatarPixels(s));
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(differingPixels(pictures[i], pictures[j]), 150)
          << subjects[i].name << subjects[i].race << subjects[i].gender << " vs " << subjects[j].name
          << subjects[j].race << subjects[j].gender;
}

TEST(Avatar, AnEmptyPlaceShowsNoFace) {
  // The arena's empty places: an open circle, far from any face.
  const std::vector<std::uint8_t> vacant = avatarPixels({"", 0, ""});
  EXPECT_EQ(vacant, avatarPixels({"", 0, ""}));
  for (const AvatarSubject& face : {AvatarSubject{"青云子", 1, "男"}, AvatarSubject{"紫霞", 2, "女"}})
    EXPECT_GT(differingPixels(vacant, avatarPixels(face)), 1000) << face.name;
}

TEST(Avatar, IsAPaintingNotABlockPattern) {
  // An identicon has two colours; a brush painting has hundreds of tones.
  const std::vector<std::uint8_t> pixels = avatarPixels({"紫霞", 2, "女"});
  std::set<std::uint32_t> tones;
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
    tones.insert(std::uint32_t(pixels[i]) << 16 | std::uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]);
  EXPECT_GT(tones.size(), 300u);
}

TEST(Avatar, TwiceTheScaleIsTheSamePictureWithFinerEdges) {
  const AvatarSubject subject{"玄冥", 3, "女"};
  const std::vector<std::uint8_t> one = avatarPixels(subject, 1);
  const std::vector<std::uint8_t> two = avatarPixels(subject, 2);
  ASSERT_EQ(two.size(), one.size() * 4);
  // Each 2x2 block of the large picture averages to the small one's pixel.
  double error = 0;
  const int side = kAvatarSize * 2;
  for (int y = 0; y < kAvatarSize; ++y)
    for (int x = 0; x < kAvatarSize; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        double sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += two[std::size_t(((2 * y + dy) * side + 2 * x + dx) * 3 + ch)];
        error += std::abs(sum / 4 - one[std::size_t((y * kAvatarSize + x) * 3 + ch)]);
      }
  EXPECT_LT(error / (kAvatarSize * kAvatarSize * 3), 4.0);
}

}  // namespace
}  // namespace qinglan::zone
