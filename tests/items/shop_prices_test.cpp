#include "items/shop_prices.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/text.h"

namespace qinglan {
namespace {

TEST(ShopPrices, MembersInDocumentOrderNumbersAndStringsAlike) {
  auto prices = parseShopPrices(R"({"10003":300,"10001":"20","40002":600.5})");
  ASSERT_TRUE(prices);
  const ShopPrices expected{{"10003", "300"}, {"10001", "20"}, {"40002", "600.5"}};
  EXPECT_EQ(*prices, expected);
}

TEST(ShopPrices, OnlyAnObjectIsAList) {
  EXPECT_FALSE(parseShopPrices(""));
  EXPECT_FALSE(parseShopPrices("[1,2]"));
  EXPECT_FALSE(parseShopPrices("{\"10001\":"));
  EXPECT_EQ(parseShopPrices("{}"), ShopPrices{});
}

TEST(ShopPrices, AddressOnTheMakersHost) {
  EXPECT_EQ(shopPricesUrl("http://127.0.0.1:8087"),
            "http://127.0.0.1:8087/yz.php?type=%E5%95%86%E5%BA%97%E6%95%B0%E6%8D%AE");
}

TEST(ShopPriceList, DownloadPublishesTheGbkBodyInOneStep) {
  ShopPriceList list;
  auto before = list.snapshot();
  std::string asked;
  auto fetch = [&](const std::string& url) {
    asked = url;
    return utf8ToGbk(R"({"10002":"80","20001":100})");
  };
  ASSERT_TRUE(downloadShopPrices(fetch, "http://host", list, list.beginDownload()));
  EXPECT_EQ(asked, shopPricesUrl("http://host"));
  EXPECT_TRUE(before->empty());  // a reader holding the old list keeps it whole
  const ShopPrices expected{{"10002", "80"}, {"20001", "100"}};
  EXPECT_EQ(*list.snapshot(), expected);
  EXPECT_EQ(list.priceOf("20001"), "100");
  EXPECT_EQ(list.priceOf("99999"), "");
}

TEST(ShopPriceList, AFailedDownloadLeavesTheListEmpty) {
  ShopPriceList list;
  downloadShopPrices([](const std::string&) { return utf8ToGbk(R"({"10001":20})"); }, "h", list, list.beginDownload());
  ASSERT_EQ(list.snapshot()->size(), 1u);
  for (const char* body : {"", "<html>busy</html>"}) {
    downloadShopPrices([&](const std::string&) { return std::string(body); }, "h", list, list.beginDownload());
    EXPECT_TRUE(list.snapshot()->empty()) << body;
  }
}

TEST(ShopPriceList, ASlowEarlierDownloadDoesNotOverwriteALaterOne) {
  ShopPriceList list;
  const auto first = list.beginDownload();
  const auto second = list.beginDownload();
  EXPECT_TRUE(list.publish(second, {{"10001", "20"}}));
  EXPECT_FALSE(list.publish(first, {{"10001", "999"}}));
  EXPECT_EQ(list.priceOf("10001"), "20");
}

}  // namespace
}  // namespace qinglan
