// The update's steps against a loopback web server standing in for a zone:
// what is downloaded, what is refused, and that a refused or broken
// download leaves the installed client as it was.

#include "updater/update_job.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "protocol/json_document.h"
#include "protocol/wire_codec.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "updater/release_signature.h"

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

// An Ed25519 key pair as PEM texts.
struct KeyPair {
  std::string privatePem, publicPem;
};
KeyPair makeKeyPair() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  BIO* priv = BIO_new(BIO_s_mem());
  BIO* pub = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr);
  PEM_write_bio_PUBKEY(pub, key);
  auto text = [](BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
  };
  KeyPair pair{text(priv), text(pub)};
  BIO_free(priv);
  BIO_free(pub);
  EVP_PKEY_free(key);
  return pair;
}

const KeyPair& publisher() {
  static const KeyPair pair = makeKeyPair();
  return pair;
}

std::string signedBy(const KeyPair& key, const std::string& bytes, const std::string& version = "2.0.1") {
  return signBuild({version, bytes.size(), sha256Hex(bytes)}, key.privatePem).value_or("");
}

const std::string kOld = "old client build";
const std::string kNew(200 * 1024, 'n');  // several pieces on the wire

// What the stand-in zone publishes; every field may lie.
struct Published {
  std::string md5 = md5Hex(kNew);
  std::string sha256 = sha256Hex(kNew);
  std::string size = std::to_string(kNew.size());
  std::string address = "/client";
  std::string signature = signedBy(publisher(), kNew);  // empty: none published
};

std::string pageOf(const Published& p) {
  JsonDocument page;
  page.setText("服务状态", "开启服务");
  page.setText("版本/1024/MD5", p.md5);
  page.setText("版本/1024/SHA256", p.sha256);
  page.setText("版本/1024/大小", p.size);
  page.setText("版本/1024/地址", p.address);
  if (!p.signature.empty()) page.setText("版本/1024/签名", p.signature);
  return page.toText();
}

class UpdateJob : public ::testing::Test {
 protected:
  UpdateJob()
      : server_([this](httplib::Server& s) {
          s.Get("/sys", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(pageOf(published), "application/json");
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
    seams.start = [this](int program, const fs::path& path,
                         const std::optional<fs::path>& runDir) -> std::optional<pid_t> {
      started.push_back({path, runDir});
      startedBytes.push_back(fileDigests(program).sha256);
      return 4242;
    };
  }

  JobResult run_(std::optional<RunningClient> old = std::nullopt) {
    return runUpdateJob(request, trust, old,
                        JobEvents{[this](const std::string& s) { statuses.push_back(s); },
                                  [this](std::uint64_t got, std::uint64_t total) {
                                    lastProgress = {got, total};
                                  }},
                        cancel, seams);
  }

  std::string sourceUrl() const { return server_.url("/sys"); }

  test::TempDir run;
  fs::path client;
  UpdateRequest request;
  UpdateTrust trust{publisher().publicPem, "2.0"};
  JobSeams seams;
  std::atomic<bool> cancel = false;
  Published published;
  std::string served = kNew;
  int downloads = 0;
  std::vector<std::pair<fs::path, std::optional<fs::path>>> started;
  std::vector<std::string> startedBytes;  // SHA-256 of what each start ran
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
  struct stat info {};
  ASSERT_EQ(::stat(client.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0750u);  // runs as the old one did
  auto names = folderNames(run.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"qinglan", "qinglan.sig"}));
  // The signature stays beside it: the next update may not go back behind it.
  EXPECT_EQ(fileText(installedSignature(client)), published.signature);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, client);
  EXPECT_EQ(started[0].second, run.path());
  EXPECT_EQ(startedBytes[0], sha256Hex(kNew));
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

// Only a build the publisher signed replaces the client, and never one older
// than what is installed; whatever the zone claims about it.
TEST_F(UpdateJob, PublisherSignatureDecidesWhatReplacesTheClient) {
  const KeyPair stranger = makeKeyPair();
  std::string flipped = kNew;
  flipped[flipped.size() / 2] ^= 1;
  const std::string truncated = kNew.substr(0, kNew.size() - 4096);
  auto describing = [](const std::string& bytes, std::string signature) {
    Published p;
    p.md5 = md5Hex(bytes);
    p.sha256 = sha256Hex(bytes);
    p.size = std::to_string(bytes.size());
    p.signature = std::move(signature);
    return p;
  };
  std::string reworded = signedBy(publisher(), kNew, "2.0.1");
  reworded.replace(reworded.find("2.0.1"), 5, "9.0.1");
  struct Case {
    const char* what;
    Published published;
    std::string served;
    std::string besideClient;  // the signature of the build in place; empty: none
    bool updates;
  };
  const Case cases[] = {
      {"signed by the publisher", describing(kNew, signedBy(publisher(), kNew)), kNew, "", true},
      {"the same version as installed", describing(kNew, signedBy(publisher(), kNew, "2.0")), kNew, "", true},
      {"unsigned", describing(kNew, ""), kNew, "", false},
      {"signed with another key", describing(kNew, signedBy(stranger, kNew)), kNew, "", false},
      {"a flipped byte", describing(flipped, signedBy(publisher(), kNew)), flipped, "", false},
      {"a truncated file", describing(truncated, signedBy(publisher(), kNew)), truncated, "", false},
      {"the signature of another file", describing(flipped, signedBy(publisher(), kNew + "x")), flipped, "", false},
      {"a signed statement changed afterwards", describing(kNew, reworded), kNew, "", false},
      {"a signature that is not one", describing(kNew, "青岚录 客户端签名 1\n签名 00\n"), kNew, "", false},
      {"older than the updater's build", describing(kNew, signedBy(publisher(), kNew, "1.9.9")), kNew, "", false},
      {"older than the build in place", describing(kNew, signedBy(publisher(), kNew, "2.0.1")), kNew,
       signedBy(publisher(), kOld, "2.0.2"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(client, std::ios::binary | std::ios::trunc) << kOld;
    std::error_code ignored;
    fs::remove(installedSignature(client), ignored);
    if (!c.besideClient.empty()) std::ofstream(installedSignature(client)) << c.besideClient;
    published = c.published;
    served = c.served;
    started.clear();
    startedBytes.clear();
    downloads = 0;
    const JobResult result = run_();
    if (c.updates) {
      EXPECT_TRUE(result.outcome) << result.outcome.error;
      EXPECT_EQ(fileText(client), kNew);
      EXPECT_EQ(startedBytes, std::vector<std::string>{sha256Hex(kNew)});
      continue;
    }
    EXPECT_FALSE(result.outcome);
    EXPECT_TRUE(result.untrusted) << result.outcome.error;
    EXPECT_EQ(result.outcome.error.rfind(kUntrustedBuild, 0), 0u) << result.outcome.error;
    EXPECT_FALSE(result.replaced);
    EXPECT_EQ(downloads, 0);  // refused before a byte is fetched
    EXPECT_EQ(fileText(client), kOld);
    EXPECT_EQ(fileText(installedSignature(client)), c.besideClient);
    EXPECT_TRUE(started.empty());
  }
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
  Published md5Only;
  md5Only.sha256.clear();
  Published cut;
  cut.address = "/cut";
  Published missing;
  missing.address = "/nothing-here";
  const Case cases[] = {
      {"a file other than the published one", Published{}, kNew.substr(1) + "x", false, "", "校验失败"},
      {"no SHA-256 published", md5Only, kNew, false, "", "无法获取新版本"},
      // libcurl's own words are English: the player reads ours.
      {"interrupted download", cut, kNew, false, "", "下载中断：连接在传输中断开，文件没有收全"},
      {"HTTP error", missing, kNew, false, "", "404"},
      {"more bytes than published", Published{}, kNew + "x", false, "", "大"},
      {"fewer bytes than published", Published{}, kNew.substr(1), false, "", "不完整"},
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
    EXPECT_FALSE(result.untrusted) << c.what;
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
  seams.start = [&](int, const fs::path&, const std::optional<fs::path>&) -> std::optional<pid_t> {
    int status = 0;
    endedFirst = ::waitpid(pid, &status, WNOHANG) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    return 4242;
  };
  const JobResult result = run_(std::move(old));
  ASSERT_TRUE(result.outcome) << result.outcome.error;
  EXPECT_TRUE(endedFirst);
  if (!endedFirst) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
}

TEST(StartClient, RunsTheFileItHoldsWhateverThePathNamesByThen) {
  test::TempDir run;
  const fs::path program = run / "qinglan";
  fs::copy_file("/bin/true", program);
  Fd held(::open(program.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(held);
  // Swapped after the check: the path now names another program.
  fs::copy_file("/bin/false", run / "other");
  fs::rename(run / "other", program);
  const auto pid = startClient(held.get(), program, std::nullopt);
  ASSERT_TRUE(pid);
  int status = 0;
  ASSERT_EQ(::waitpid(*pid, &status, 0), *pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program at the path ran instead";
}

TEST(ClientOwner, PackageManagersFilesAreNotThePlayers) {
  test::TempDir root;
  const fs::path client = root.write("bin/qinglan", "x");
  EXPECT_EQ(clientOwner(client, root / "dpkg"), Owner::Player);
  root.write("dpkg/qinglan.list", "/.\n/usr\n" + client.string() + "\n");
  EXPECT_EQ(clientOwner(client, root / "dpkg"), Owner::PackageManager);
}

// clientOwner as a player without rights to the folder sees it: as root, in a
// child process that has become nobody, so the check runs in CI too.
Owner ownerAsAPlayer(const fs::path& client) {
  if (::geteuid() != 0) return clientOwner(client, "/nonexistent");
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    ::_exit(static_cast<int>(clientOwner(client, "/nonexistent")));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) < 3 ? static_cast<Owner>(WEXITSTATUS(status)) : Owner::Player;
}

TEST(ClientOwner, FolderTheUpdaterCannotWriteInIsNotThePlayers) {
  test::TempDir root;
  fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  // A file where the client's folder should be: nobody can write in it.
  root.write("occupied", "x");
  EXPECT_EQ(clientOwner(root / "occupied/qinglan", "/nonexistent"), Owner::ReadOnlyFolder);
  // A folder without write permission for the player.
  const fs::path client = root.write("bin/qinglan", "x");
  ::chmod((root / "bin").c_str(), 0555);
  EXPECT_EQ(ownerAsAPlayer(client), Owner::ReadOnlyFolder);
  ::chmod((root / "bin").c_str(), 0777);
  EXPECT_EQ(ownerAsAPlayer(client), Owner::Player);  // the same check says yes where it may
  ::chmod((root / "bin").c_str(), 0755);
}

}  // namespace
}  // namespace qinglan::updater
