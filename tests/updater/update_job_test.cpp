// The update's steps against a loopback web server standing in for a zone:
// what is downloaded, what is refused, and that a refused or broken
// download leaves the installed client as it was.

#include "updater/update_job.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/wire_codec.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

extern char** environ;

namespace qinglan::updater {
namespace {

namespace fs = std::filesystem;

std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::ostringstream out;
  for (unsigned i = 0; i < length; ++i) out << std::hex << (digest[i] >> 4) << (digest[i] & 15);
  return out.str();
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> folderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

const std::string kOld = "old client build";
const std::string kNew(200 * 1024, 'n');  // several pieces on the wire

// What the stand-in zone publishes; every field may lie.
struct Published {
  std::string md5 = md5Hex(kNew);
  std::string sha256 = sha256Hex(kNew);
  std::string size = std::to_string(kNew.size());
  std::string address = "/client";
};

class UpdateJob : public ::testing::Test {
 protected:
  UpdateJob()
      : server_([this](httplib::Server& s) {
          s.Get("/sys", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"服务状态":"开启服务","版本":{"1024":{"MD5":")" + published.md5 + R"(","SHA256":")" +
                                published.sha256 + R"(","大小":")" + published.size + R"(","地址":")" +
                                published.address + R"("}}})",
                            "application/json");
          });
          s.Get("/client", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            res.set_content(served, "application/octet-stream");
          });
          // Announces the whole file, then the connection drops halfway.
          s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kNew.size(), "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                       if (offset >= kNew.size() / 2) return false;
                                       return sink.write(kNew.data(), kNew.size() / 2);
                                     });
          });
        }) {
    client = run.write("qinglan", kOld);
    ::chmod(client.c_str(), 0750);
    request.client = client;
    request.source = server_.url("/sys");
    request.runDir = run.path();
    seams = realJobSeams();
    seams.start = [this](const fs::path& program, const std::optional<fs::path>& runDir) -> std::optional<pid_t> {
      started.push_back({program, runDir});
      return 4242;
    };
  }

  JobResult run_(std::optional<RunningClient> old = std::nullopt) {
    return runUpdateJob(request, old, JobEvents{[this](const std::string& s) { statuses.push_back(s); },
                                                [this](std::uint64_t got, std::uint64_t total) {
                                                  lastProgress = {got, total};
                                                }},
                        cancel, seams);
  }

  std::string sourceUrl() const { return server_.url("/sys"); }

  test::TempDir run;
  fs::path client;
  UpdateRequest request;
  JobSeams seams;
  std::atomic<bool> cancel = false;
  Published published;
  std::string served = kNew;
  int downloads = 0;
  std::vector<std::pair<fs::path, std::optional<fs::path>>> started;
  std::vector<std::string> statuses;
  std::pair<std::uint64_t, std::uint64_t> lastProgress{0, 0};

 private:
  test::LoopbackHttpServer server_;
};

TEST_F(UpdateJob, VerifiedClientReplacesTheOldOneAndIsStarted) {
  const JobResult result = run_();
  ASSERT_TRUE(result.outcome) << result.outcome.error;
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(fileText(client), kNew);
  struct stat info{};
  ASSERT_EQ(::stat(client.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0750u);  // runs as the old one did
  EXPECT_EQ(folderNames(run.path()), std::vector<std::string>{"qinglan"});
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, client);
  EXPECT_EQ(started[0].second, run.path());
  EXPECT_EQ(lastProgress, (std::pair<std::uint64_t, std::uint64_t>{kNew.size(), kNew.size()}));
  EXPECT_EQ(statuses.back(), "正在启动新的客户端...");
}

TEST_F(UpdateJob, ClientAlreadyInPlaceIsStartedWithoutADownload) {
  std::ofstream(client, std::ios::binary | std::ios::trunc) << kNew;
  const JobResult result = run_();
  ASSERT_TRUE(result.outcome) << result.outcome.error;
  EXPECT_FALSE(result.replaced);
  EXPECT_EQ(downloads, 0);
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(UpdateJob, RefusedOrBrokenDownloadsLeaveTheOldClientAndSayWhy) {
  struct Case {
    const char* what;
    Published published;
    std::string served;
    bool cancelled;
    std::string source;  // empty: the stand-in zone
    const char* reason;  // part of the message
  };
  Published wrongDigest;
  wrongDigest.sha256 = sha256Hex("something else");
  Published md5Only;
  md5Only.sha256.clear();
  Published cut;
  cut.address = "/cut";
  Published missing;
  missing.address = "/nothing-here";
  Published smaller;
  smaller.size = std::to_string(kNew.size() - 1);
  Published larger;
  larger.size = std::to_string(kNew.size() + 1);
  const Case cases[] = {
      {"wrong SHA-256", wrongDigest, kNew, false, "", "校验失败"},
      {"a file other than the published one", Published{}, kNew.substr(1) + "x", false, "", "校验失败"},
      {"no SHA-256 published", md5Only, kNew, false, "", "无法获取新版本"},
      {"interrupted download", cut, kNew, false, "", "下载中断"},
      {"HTTP error", missing, kNew, false, "", "404"},
      {"more bytes than published", smaller, kNew, false, "", "大"},
      {"fewer bytes than published", larger, kNew, false, "", "不完整"},
      {"zone unreachable", Published{}, kNew, false, test::refusingBase() + "/sys", "大区没有回答"},
      {"cancelled", Published{}, kNew, true, "", "取消"},
  };
  for (const Case& c : cases) {
    published = c.published;
    served = c.served;
    cancel = c.cancelled;
    if (!c.source.empty()) request.source = c.source;
    started.clear();
    const JobResult result = run_();
    EXPECT_FALSE(result.outcome) << c.what;
    EXPECT_NE(result.outcome.error.find(c.reason), std::string::npos) << c.what << ": " << result.outcome.error;
    EXPECT_FALSE(result.replaced) << c.what;
    EXPECT_EQ(fileText(client), kOld) << c.what;
    EXPECT_EQ(folderNames(run.path()), std::vector<std::string>{"qinglan"}) << c.what;
    EXPECT_TRUE(started.empty()) << c.what;
    request.source = sourceUrl();
  }
}

TEST_F(UpdateJob, OldClientIsEndedBeforeTheNewOneStarts) {
  // The "old client" is a real program running from the client's path.
  fs::copy_file("/bin/sleep", client, fs::copy_options::overwrite_existing);
  std::string seconds = "60";
  char* argv[] = {const_cast<char*>(client.c_str()), seconds.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, client.c_str(), nullptr, nullptr, argv, environ), 0);
  auto old = RunningClient::attach(pid, client);
  ASSERT_TRUE(old);
  // A process running another program is never taken for the client.
  EXPECT_FALSE(RunningClient::attach(pid, "/bin/sh"));

  bool endedFirst = false;
  seams.start = [&](const fs::path&, const std::optional<fs::path>&) -> std::optional<pid_t> {
    int status = 0;
    endedFirst = ::waitpid(pid, &status, WNOHANG) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return 4242;
  };
  const JobResult result = run_(std::move(old));
  ASSERT_TRUE(result.outcome) << result.outcome.error;
  EXPECT_TRUE(endedFirst);
  if (!endedFirst) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
}

TEST(ClientOwner, PackageManagersFilesAreNotThePlayers) {
  test::TempDir root;
  const fs::path client = root.write("bin/qinglan", "x");
  EXPECT_EQ(clientOwner(client, root / "dpkg"), Owner::Player);
  root.write("dpkg/qinglan.list", "/.\n/usr\n" + client.string() + "\n");
  EXPECT_EQ(clientOwner(client, root / "dpkg"), Owner::PackageManager);
}

TEST(ClientOwner, ReadOnlyFolderIsNotThePlayers) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  test::TempDir root;
  const fs::path client = root.write("bin/qinglan", "x");
  ::chmod((root / "bin").c_str(), 0555);
  EXPECT_EQ(clientOwner(client, root / "nothing"), Owner::ReadOnlyFolder);
  ::chmod((root / "bin").c_str(), 0755);
}

}  // namespace
}  // namespace qinglan::updater
