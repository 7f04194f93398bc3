#include "items/item_catalogue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "protocol/text.h"

namespace qinglan {
namespace {

const char* kHost = "http://127.0.0.1:8087";

// The catalogue as the web host serves it: GBK bytes.
std::string gbkCatalogue() {
  return utf8ToGbk(
      R"({"101":{"名称":"青锋剑","类型":"2","武学":30,"描述":"一柄好剑"},"7":{"名称":"止血草","类型":"1"}})");
}

TEST(CatalogueDownload, FetchesTheFixedPathAndDecodesGbk) {
  std::string asked;
  ItemCatalogue catalogue;
  bool ok = downloadCatalogue(
      [&](const std::string& url) {
        asked = url;
        return gbkCatalogue();
      },
      kHost, catalogue);
  ASSERT_TRUE(ok);
  EXPECT_EQ(asked, "http://127.0.0.1:8087/%E7%89%A9%E5%93%81%E6%95%B0%E6%8D%AE.json");
  EXPECT_EQ(catalogue.definitionText("101", "名称"), "青锋剑");
  EXPECT_EQ(catalogue.definitionText("101", "武学"), "30");
  EXPECT_EQ(catalogue.definitionText("101", "耐久"), "");
  EXPECT_EQ(catalogue.definitionText("999", "名称"), "");

  ItemDefinition sword = catalogue.definition("101");
  EXPECT_EQ(sword.name, "青锋剑");
  EXPECT_EQ(sword.kind, "2");
  EXPECT_EQ(sword.description, "一柄好剑");
}

TEST(CatalogueDownload, FailuresLeaveTheCatalogueEmpty) {
  const std::pair<const char*, std::string> bodies[] = {
      {"no answer", ""},
      {"error page", "<html>404</html>"},
      {"array", "[1,2,3]"},
      {"cut short", gbkCatalogue().substr(0, 20)},
  };
  for (const auto& [what, body] : bodies) {
    ItemCatalogue catalogue;
    EXPECT_FALSE(downloadCatalogue([&](const std::string&) { return body; }, kHost, catalogue)) << what;
    EXPECT_FALSE(catalogue.isPublished()) << what;
    EXPECT_EQ(catalogue.snapshot()->memberCount(), 0) << what;
    EXPECT_EQ(catalogue.definitionText("101", "名称"), "") << what;
  }
}

TEST(ItemCatalogue, IsNeverReplacedOnceFilled) {
  ItemCatalogue catalogue;
  ASSERT_TRUE(catalogue.publish(JsonDocument::fromText(R"({"1":{"名称":"甲"}})")));
  EXPECT_FALSE(catalogue.publish(JsonDocument::fromText(R"({"1":{"名称":"乙"}})")));
  EXPECT_EQ(catalogue.definitionText("1", "名称"), "甲");
}

TEST(ItemCatalogue, IdsAndMembersAreSingleSegments) {
  ItemCatalogue catalogue;
  catalogue.publish(JsonDocument::fromText(R"({"1":{"名称":"甲","子":{"名称":"乙"}}})"));
  EXPECT_EQ(catalogue.definitionText("1/子", "名称"), "");
  EXPECT_EQ(catalogue.definitionText("1", "子/名称"), "");
  EXPECT_EQ(catalogue.definitionText("", "名称"), "");
  EXPECT_EQ(catalogue.definitionText("1", ""), "");
}

// A reader racing the worker must see the empty catalogue or the whole one,
// never a half-built document.
TEST(CatalogueDownload, ReaderRacingTheWorkerSeesEmptyOrComplete) {
  constexpr int kItems = 3000;
  std::string body = "{";
  for (int i = 1; i <= kItems; ++i) {
    if (i > 1) body += ',';
    body += "\"" + std::to_string(i) + "\":{\"名称\":\"物" + std::to_string(i) + "\"}";
  }
  body += "}";
  body = utf8ToGbk(body);

  ItemCatalogue catalogue;
  std::atomic<bool> readerRunning{false};
  int emptySeen = 0;
  int partialSeen = 0;
  bool completeSeen = false;

  std::thread reader([&] {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      auto doc = catalogue.snapshot();
      int members = doc->memberCount();
      if (members == 0) {
        ++emptySeen;
        readerRunning = true;  // the worker publishes only after a first empty read
      } else if (members == kItems && doc->text(std::to_string(kItems) + "/名称") == "物" + std::to_string(kItems)) {
        completeSeen = true;
        return;
      } else {
        ++partialSeen;
        return;
      }
    }
  });
  auto workers = std::make_shared<WorkerTally>();
  startCatalogueDownload(
      [&](const std::string&) {
        while (!readerRunning) std::this_thread::yield();
        return body;
      },
      kHost, catalogue, workers);
  ASSERT_TRUE(workers->waitIdle(std::chrono::seconds(30)));
  reader.join();
  EXPECT_EQ(partialSeen, 0);
  EXPECT_TRUE(completeSeen);
  EXPECT_GT(emptySeen, 0);
}

}  // namespace
}  // namespace qinglan
