#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/outside_path.h"

namespace qinglan {
namespace {

TEST(OutsidePath, OnlyAPlainFileNameMakesAPath) {
  struct Case {
    std::string_view name;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"2001", "资源/图标/2001.png"},
      {"渡劫_背景", "资源/图标/渡劫_背景.png"},
      {"a..b", "资源/图标/a..b.png"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
      {"../secret", std::nullopt},
      {"..\\secret", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"a/b", std::nullopt},
      {std::string_view("a\0b", 3), std::nullopt},
      {"line\nbreak", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(fileInFolder("资源/图标", c.name, ".png"), c.path) << c.name;
}

}  // namespace
}  // namespace qinglan
