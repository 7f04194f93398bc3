#include "updater/update_job.h"

#include <fcntl.h>

#include <fstream>
#include <sstream>

#include "startup/http_access.h"
#include "updater/release_signature.h"

namespace qinglan::updater {
namespace {

std::string smallFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

JobSeams realJobSeams() {
  return {[](const std::string& url) { return webGet(url); }, startClient};
}

std::filesystem::path installedSignature(const std::filesystem::path& client) { return client.string() + ".sig"; }

JobResult runUpdateJob(const UpdateRequest& request, const UpdateTrust& trust, std::optional<RunningClient>& oldClient,
                       const JobEvents& events, const std::atomic<bool>& cancel, const JobSeams& seams) {
  auto say = [&](const char* status) {
    if (events.status) events.status(status);
  };
  JobResult result;
  say("正在读取新版本的信息...");
  std::string why;
  const std::string page = seams.fetchText(request.source);
  if (page.empty()) {
    result.outcome.error = "无法获取新版本：大区没有回答 " + request.source;
    return result;
  }
  const auto release = parseClientRelease(page, request.source, why);
  if (!release) {
    result.outcome.error = "无法获取新版本：" + why;
    return result;
  }
  // Only the publisher's key makes a build acceptable; a zone can publish
  // any file and digests of its own choosing.
  auto refuse = [&](const std::string& reason) {
    result.untrusted = true;
    result.outcome.error = kUntrustedBuild + reason;
    return result;
  };
  const auto build = verifiedBuild(release->signature, trust.publisherKey);
  if (!build || build->size != release->size || build->sha256 != release->sha256)
    return refuse("大区发布的客户端没有青岚录发布者的有效签名，未替换任何文件。");
  std::string oldest = trust.oldestVersion;
  if (const auto installed = verifiedBuild(smallFileText(installedSignature(request.client)), trust.publisherKey);
      installed && compareVersions(installed->version, oldest) > 0)
    oldest = installed->version;
  if (compareVersions(build->version, oldest) < 0)
    return refuse("大区发布的客户端版本 " + build->version + " 比已安装的 " + oldest + " 旧，未替换任何文件。");

  // A client already in place (an earlier update) is not fetched again.
  Fd program(::open(request.client.c_str(), O_RDONLY | O_CLOEXEC));
  if (!program || !matches(fileDigests(program.get()), *release)) {
    say("正在下载新版本...");
    auto staged = stageRelease(*release, request.client, events.progress, cancel, result.outcome);
    if (!staged) return result;
    say("正在替换客户端...");
    result.outcome = installStaged(*staged, request.client);
    if (!result.outcome) return result;
    result.replaced = true;
    program = std::move(staged->program);
    if (!names(request.client, program.get())) {
      result.outcome.error = "替换后的客户端不是下载的文件，未启动它";
      return result;
    }
  }
  // The next update must not go back behind this build.
  replaceSmallFile(installedSignature(request.client), release->signature);
  if (oldClient) {
    say("正在关闭旧的客户端...");
    if (!oldClient->end(kOldClientPatience)) {
      result.outcome.error = "旧的客户端没有退出：请关闭它，再启动青岚录";
      return result;
    }
  }
  say("正在启动新的客户端...");
  result.started = seams.start(program.get(), request.client, request.runDir);
  if (!result.started) result.outcome.error = "新的客户端无法启动";
  return result;
}

}  // namespace qinglan::updater
