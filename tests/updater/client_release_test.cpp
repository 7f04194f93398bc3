#include "updater/client_release.h"

#include <gtest/gtest.h>

namespace qinglan::updater {
namespace {

const std::string kMd5(32, 'a');
const std::string kSha(64, 'b');

std::string page(const std::string& md5, const std::string& sha, const std::string& size, const std::string& address) {
  return R"({"服务状态":"开启服务","版本":{"1024":{"MD5":")" + md5 + R"(","SHA256":")" + sha + R"(","大小":")" + size +
         R"(","地址":")" + address + R"("}}})";
}

TEST(ClientRelease, AddressIsResolvedAgainstTheSource) {
  struct Case {
    std::string source, address, url;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8087/yz.php?type=系统数据", "/index/api/kehuduan", "http://127.0.0.1:8087/index/api/kehuduan"},
      {"https://zone.example/yz.php", "/c", "https://zone.example/c"},
      {"http://a:1/x", "http://b:2/client", "http://b:2/client"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto release = parseClientRelease(page(kMd5, kSha, "123", c.address), c.source, error);
    ASSERT_TRUE(release) << c.address << ": " << error;
    EXPECT_EQ(release->url, c.url);
    EXPECT_EQ(release->size, 123u);
    EXPECT_EQ(release->md5, kMd5);
    EXPECT_EQ(release->sha256, kSha);
  }
  // 版本 as a text holding the object, as the client's own check reads it too.
  std::string error;
  const auto quoted = parseClientRelease(R"({"版本":"{\"1024\":{\"MD5\":\")" + kMd5 + R"(\",\"SHA256\":\")" + kSha +
                                             R"(\",\"大小\":\"9\",\"地址\":\"/c\"}}"})",
                                         "http://h:1/yz.php", error);
  ASSERT_TRUE(quoted) << error;
  EXPECT_EQ(quoted->size, 9u);
}

TEST(ClientRelease, IncompleteOrMalformedReleasesAreRefused) {
  const std::string source = "http://127.0.0.1:8087/yz.php";
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"not JSON", "<html>"},
      {"no 版本", R"({"服务状态":"开启服务"})"},
      {"nothing published", R"({"版本":{"1024":{"MD5":""}}})"},
      {"only the MD5 (an older zone)", R"({"版本":{"1024":{"MD5":")" + kMd5 + R"("}}})"},
      {"short SHA-256", page(kMd5, std::string(63, 'b'), "1", "/c")},
      {"upper-case MD5", page(std::string(32, 'A'), kSha, "1", "/c")},
      {"size 0", page(kMd5, kSha, "0", "/c")},
      {"size not a number", page(kMd5, kSha, "12kb", "/c")},
      {"size beyond the limit", page(kMd5, kSha, std::to_string(kMaxClientSize + 1), "/c")},
      {"no address", page(kMd5, kSha, "1", "")},
      {"another scheme", page(kMd5, kSha, "1", "file:///etc/passwd")},
      {"protocol-relative", page(kMd5, kSha, "1", "//elsewhere/c")},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseClientRelease(c.body, source, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace qinglan::updater
