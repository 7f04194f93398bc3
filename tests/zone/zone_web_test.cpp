// The web side over loopback HTTP: what the client fetches and the pages of
// its embedded browsers.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>

#include <fstream>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "protocol/wire_codec.h"
#include "zone/web/avatar.h"
#include "zone_harness.h"

namespace qinglan::test {
namespace {

class ZoneWeb : public ::testing::Test {
 protected:
  httplib::Result get(const std::string& path) {
    httplib::Client http("127.0.0.1", zone.httpPort());
    return http.Get(path);
  }
  std::string body(const std::string& path) {
    auto res = get(path);
    EXPECT_TRUE(res) << path;
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << path;
    return res->body;
  }
  ZoneHarness zone;
};

TEST_F(ZoneWeb, ZoneListPointsAtThisZonesGamePort) {
  JsonDocument list;
  ASSERT_TRUE(list.parse(body("/index/api/qu")));
  ASSERT_TRUE(list.isArray());
  ASSERT_EQ(list.memberCount(), 2);
  EXPECT_EQ(list.text("0/区名"), "闲云一区");
  EXPECT_EQ(list.text("1/区名"), "体验服");
  for (const char* k : {"0", "1"}) {
    EXPECT_EQ(list.text(std::string(k) + "/IP"), "127.0.0.1");
    EXPECT_EQ(list.text(std::string(k) + "/端口"), std::to_string(zone.gamePort()));
    EXPECT_EQ(list.text(std::string(k) + "/版本号"), "2.2023.2.26.1");
  }
}

TEST_F(ZoneWeb, SystemDataPublishesTheClientDigest) {
  JsonDocument none;
  ASSERT_TRUE(none.parse(body("/yz.php?type=%E7%B3%BB%E7%BB%9F%E6%95%B0%E6%8D%AE")));
  EXPECT_EQ(none.text("服务状态"), "开启服务");
  EXPECT_EQ(none.text("版本/1024/MD5"), "");  // no client program

  std::ofstream(*zone.options.clientPath, std::ios::binary) << "client build 1";
  JsonDocument first;
  first.parse(body("/yz.php?type=%E7%B3%BB%E7%BB%9F%E6%95%B0%E6%8D%AE"));
  EXPECT_EQ(first.text("版本/1024/MD5"), md5Hex("client build 1"));
  std::ofstream(*zone.options.clientPath, std::ios::binary | std::ios::trunc) << "client build 22";
  JsonDocument rebuilt;
  rebuilt.parse(body("/yz.php?type=%E7%B3%BB%E7%BB%9F%E6%95%B0%E6%8D%AE"));
  EXPECT_EQ(rebuilt.text("版本/1024/MD5"), md5Hex("client build 22"));

  auto unknown = get("/yz.php?type=nothing");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

TEST_F(ZoneWeb, ClientProgramIsPublishedWithWhatAnUpdaterChecks) {
  const std::string systemData = "/yz.php?type=%E7%B3%BB%E7%BB%9F%E6%95%B0%E6%8D%AE";
  JsonDocument none;
  none.parse(body(systemData));
  EXPECT_FALSE(none.has("版本/1024/地址"));
  auto missing = get("/index/api/kehuduan");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);

  // Large enough to travel in several pieces.
  std::string program(300 * 1024, '\0');
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7 % 251);
  std::ofstream(*zone.options.clientPath, std::ios::binary) << program;
  JsonDocument page;
  ASSERT_TRUE(page.parse(body(systemData)));
  EXPECT_EQ(page.text("版本/1024/MD5"), md5Hex(program));
  EXPECT_EQ(page.text("版本/1024/大小"), std::to_string(program.size()));
  unsigned char sha[EVP_MAX_MD_SIZE];
  unsigned shaLength = 0;
  EVP_Digest(program.data(), program.size(), sha, &shaLength, EVP_sha256(), nullptr);
  std::string shaHex;
  for (unsigned i = 0; i < shaLength; ++i)
    shaHex += "0123456789abcdef"[sha[i] >> 4], shaHex += "0123456789abcdef"[sha[i] & 15];
  EXPECT_EQ(page.text("版本/1024/SHA256"), shaHex);
  const std::string served = body(page.text("版本/1024/地址"));
  EXPECT_EQ(served.size(), program.size());
  EXPECT_TRUE(served == program);
  EXPECT_NE(body("/index/gengxin").find(md5Hex(program)), std::string::npos);

  // The publisher's signature beside the program goes out as it stands.
  EXPECT_FALSE(page.has("版本/1024/签名"));
  const std::string signature = "青岚录 客户端签名 1\n版本 2.0\n签名 00\n";
  std::ofstream(zone.options.clientPath->string() + ".sig", std::ios::binary) << signature;
  JsonDocument signed_;
  ASSERT_TRUE(signed_.parse(body(systemData)));
  EXPECT_EQ(signed_.text("版本/1024/签名"), signature);
}

TEST_F(ZoneWeb, ShopAndCatalogueAreGbkJson) {
  JsonDocument shop;
  ASSERT_TRUE(shop.parse(gbkToUtf8(body("/yz.php?type=%E5%95%86%E5%BA%97%E6%95%B0%E6%8D%AE"))));
  const auto& data = shippedData();
  ASSERT_EQ(shop.memberNames().size(), data.shop.size());
  for (std::size_t i = 0; i < data.shop.size(); ++i) {
    EXPECT_EQ(shop.memberNames()[i], std::to_string(data.shop[i].first));  // listing order
    EXPECT_EQ(shop.text(shop.memberNames()[i]), std::to_string(data.shop[i].second));
  }

  std::string gbk = body("/%E7%89%A9%E5%93%81%E6%95%B0%E6%8D%AE.json");
  EXPECT_EQ(gbk, utf8ToGbk(data.catalogueJson));
  JsonDocument catalogue;
  ASSERT_TRUE(catalogue.parse(gbkToUtf8(gbk)));
  EXPECT_EQ(catalogue.text("20021/名称"), data.item(20021)->name);
  EXPECT_EQ(catalogue.text("20021/特殊类型"), "1");
}

TEST_F(ZoneWeb, AnnouncementAndAgreementAreUtf8Text) {
  EXPECT_EQ(body("/index/api/gg"), shippedData().announcement);
  std::string agreement = body("/xianyun/xieyi.txt");
  EXPECT_EQ(agreement, shippedData().agreement);
  EXPECT_GT(lineCount(agreement), 40);  // long enough to need the scroll bar
}

TEST_F(ZoneWeb, AvatarIsTheSamePictureForTheSameName) {
  std::string a = body("/index/api/touxiang?username=%E5%B0%8F%E6%98%8E");
  std::string again = body("/index/api/touxiang?username=%E5%B0%8F%E6%98%8E");
  std::string b = body("/index/api/touxiang?username=%E5%B0%8F%E7%BA%A2");
  EXPECT_EQ(a.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(a, again);
  EXPECT_NE(a, b);
  // A character's avatar wears its race and gender; a free name gets a stranger's.
  auto held = zone.player("alice", "青云子", 1);
  EXPECT_EQ(body("/index/api/touxiang?username=%E9%9D%92%E4%BA%91%E5%AD%90"), zone::avatarPng({"青云子", 1, "男"}));
  EXPECT_EQ(a, zone::avatarPng({"小明", 0, ""}));
  auto tooLong = get("/index/api/touxiang?username=" + std::string(200, 'a'));
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(tooLong->status, 400);
}

TEST_F(ZoneWeb, PagesAreServed) {
  for (const char* path : {"/?user=a&pass=b", "/index/zongmen?user=a", "/index/huodong", "/index/paihangbang"}) {
    auto res = get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
    EXPECT_NE(res->body.find("<html"), std::string::npos) << path;
  }
  EXPECT_NE(body("/static/qinglan.css").find("body"), std::string::npos);
}

TEST_F(ZoneWeb, ChatRoomTalksOnlyWithSignedInPlayers) {
  auto alice = zone.player("alice", "青云子", 1);
  std::string digest = md5Hex("pw-alice" + zone.options.chatSalt);
  httplib::Client http("127.0.0.1", zone.httpPort());

  auto refused = http.Get("/chat/api/state?user=alice&pass=" + md5Hex("wrong" + zone.options.chatSalt));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);

  struct Post {
    std::string body;
    int status;
  };
  const Post posts[] = {
      {"{\"user\":\"alice\",\"pass\":\"" + digest + "\",\"text\":\" 大家好\\n<b>hi</b> \"}", 200},
      {"{\"user\":\"alice\",\"pass\":\"0\",\"text\":\"x\"}", 403},
      {"{\"user\":\"alice\",\"pass\":\"" + digest + "\",\"text\":\"  \"}", 400},
      {"[[[[[[[[[[[[]]]]]]]]]]]]", 400},
  };
  for (const Post& p : posts) {
    auto res = http.Post("/chat/api/post", p.body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, p.status) << p.body;
  }

  auto state = http.Get("/chat/api/state?user=ALICE&pass=" + digest + "&since=0");
  ASSERT_TRUE(state);
  ASSERT_EQ(state->status, 200);
  JsonDocument doc;
  ASSERT_TRUE(doc.parse(state->body));
  EXPECT_EQ(doc.text("我"), "青云子");
  EXPECT_EQ(doc.text("在线/0"), "青云子");
  ASSERT_EQ(doc.memberCount("消息"), 1);
  EXPECT_EQ(doc.text("消息/0/道号"), "青云子");
  EXPECT_EQ(doc.text("消息/0/内容"), "大家好<b>hi</b>");  // the page shows it as text
  EXPECT_EQ(doc.text("消息/0/时间"), "10:00:00");

  // Signing out ends the chat.
  alice->close();
  bool gone = false;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       !gone && std::chrono::steady_clock::now() < deadline;) {
    auto res = http.Get("/chat/api/state?user=alice&pass=" + digest);
    gone = res && res->status == 403;
  }
  EXPECT_TRUE(gone);
}

TEST_F(ZoneWeb, RankingAndSectPagesReadTheStore) {
  auto alice = zone.player("alice", "青云子", 1);
  auto bob = zone.player("bob", "白鹤", 2);
  bob->send("物品_购买", {"10004", "1"});
  ASSERT_TRUE(bob->waitFor(MessageKind::BagData));
  bob->send("物品_使用出售", {"使用", "3", "1"});
  ASSERT_TRUE(bob->waitFor(MessageKind::Tribulation));

  JsonDocument ranking;
  ASSERT_TRUE(ranking.parse(body("/index/api/paihang")));
  ASSERT_EQ(ranking.memberCount(), 2);
  EXPECT_EQ(ranking.text("0/道号"), "白鹤");
  EXPECT_EQ(ranking.text("0/境界"), shippedData().realmNames.at(1)[0]);
  EXPECT_EQ(ranking.text("1/道号"), "青云子");

  JsonDocument sect;
  ASSERT_TRUE(sect.parse(body("/index/api/zongmen?user=alice")));
  EXPECT_EQ(sect.text("宗门"), "空");
  EXPECT_EQ(sect.memberCount("成员"), 0);
}

}  // namespace
}  // namespace qinglan::test
