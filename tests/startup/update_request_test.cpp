#include "startup/update_request.h"

#include <gtest/gtest.h>

namespace qinglan {
namespace {

TEST(UpdateRequest, ArgumentsCarryAwkwardPathsWhole) {
  UpdateRequest request;
  request.client = "/home/p/青岚 录/\"q\" $(x)/qinglan";
  request.source = "http://127.0.0.1:8087/yz.php?type=系统数据";
  request.downloadPage = "http://127.0.0.1:8087/index/gengxin";
  request.runDir = "/home/p/青岚 录/\"q\" $(x)";
  request.clientPid = 4242;
  const auto args = updaterArguments(request);
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args.front(), "自动更新");
  std::string error;
  const auto back = parseUpdaterArguments(args, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->client, request.client);
  EXPECT_EQ(back->source, request.source);
  EXPECT_EQ(back->downloadPage, request.downloadPage);
  EXPECT_EQ(back->runDir, request.runDir);
  EXPECT_EQ(back->clientPid, 4242);

  // Unset options are left out, and read back as unset.
  const auto bare = updaterArguments({});
  EXPECT_EQ(bare, std::vector<std::string>{"自动更新"});
  const auto empty = parseUpdaterArguments(bare, error);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->runDir);
  EXPECT_EQ(empty->clientPid, 0);
}

TEST(UpdateRequest, MalformedCommandLinesAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--client", "/x"},
      {"自动更新", "--client"},
      {"自动更新", "--pid", "12a"},
      {"自动更新", "--pid", "-3"},
      {"自动更新", "--pid", "0"},
      {"自动更新", "--force", "yes"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(parseUpdaterArguments(args, error)) << ::testing::PrintToString(args);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace qinglan
