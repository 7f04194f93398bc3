#include "updater/update_job.h"

#include "startup/http_access.h"

namespace qinglan::updater {

JobSeams realJobSeams() {
  return {[](const std::string& url) { return webGet(url); }, startClient};
}

JobResult runUpdateJob(const UpdateRequest& request, std::optional<RunningClient>& oldClient, const JobEvents& events,
                       const std::atomic<bool>& cancel, const JobSeams& seams) {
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
  // A client already in place (an earlier update) is not fetched again.
  if (!matches(fileDigests(request.client), *release)) {
    say("正在下载新版本...");
    const auto staged = stageRelease(*release, request.client, events.progress, cancel, result.outcome);
    if (!staged) return result;
    say("正在替换客户端...");
    result.outcome = installStaged(*staged, request.client);
    if (!result.outcome) return result;
    result.replaced = true;
  }
  // What runs is what was checked, read back from where it now lies.
  if (!matches(fileDigests(request.client), *release)) {
    result.outcome.error = "替换后的客户端校验失败，未启动它";
    return result;
  }
  if (oldClient) {
    say("正在关闭旧的客户端...");
    if (!oldClient->end(kOldClientPatience)) {
      result.outcome.error = "旧的客户端没有退出：请关闭它，再启动青岚录";
      return result;
    }
  }
  say("正在启动新的客户端...");
  result.started = seams.start(request.client, request.runDir);
  if (!result.started) result.outcome.error = "新的客户端无法启动";
  return result;
}

}  // namespace qinglan::updater
