#include "startup/build_info.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qinglan {
namespace {

TEST(BuildInfo, DigestOfAFileIsItsMd5) {
  auto file = std::filesystem::temp_directory_path() / "qinglan_digest_test.bin";
  std::ofstream(file, std::ios::binary) << "abc";
  EXPECT_EQ(fileDigest(file), "900150983cd24fb0d6963f7d28e17f72");
  std::filesystem::remove(file);
  EXPECT_EQ(fileDigest(file), "");
}

TEST(BuildInfo, BuildDigestIsTheRunningProgram) {
  std::string digest = buildDigest();
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_EQ(digest, fileDigest(programFile()));
}

}  // namespace
}  // namespace qinglan
