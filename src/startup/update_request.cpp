#include "startup/update_request.h"

#include <charconv>

namespace qinglan {
namespace {

constexpr std::string_view kClient = "--client";
constexpr std::string_view kSource = "--source";
constexpr std::string_view kPage = "--page";
constexpr std::string_view kRunDir = "--run-dir";
constexpr std::string_view kPid = "--pid";

}  // namespace

std::vector<std::string> updaterArguments(const UpdateRequest& request) {
  std::vector<std::string> args{std::string(kUpdaterArgument)};
  auto add = [&](std::string_view name, const std::string& value) {
    if (value.empty()) return;
    args.emplace_back(name);
    args.push_back(value);
  };
  add(kClient, request.client.string());
  add(kSource, request.source);
  add(kPage, request.downloadPage);
  if (request.runDir) add(kRunDir, request.runDir->string());
  if (request.clientPid > 0) add(kPid, std::to_string(request.clientPid));
  return args;
}

std::optional<UpdateRequest> parseUpdaterArguments(const std::vector<std::string>& args, std::string& error) {
  if (args.empty() || args.front() != kUpdaterArgument) {
    error = "the first argument must be " + std::string(kUpdaterArgument);
    return std::nullopt;
  }
  UpdateRequest request;
  for (std::size_t i = 1; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[i + 1];
    if (name == kClient) {
      request.client = value;
    } else if (name == kSource) {
      request.source = value;
    } else if (name == kPage) {
      request.downloadPage = value;
    } else if (name == kRunDir) {
      request.runDir = std::filesystem::path(value);
    } else if (name == kPid) {
      int pid = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), pid);
      if (ec != std::errc() || end != value.data() + value.size() || pid <= 0) {
        error = "--pid wants a process number, not " + value;
        return std::nullopt;
      }
      request.clientPid = pid;
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  return request;
}

}  // namespace qinglan
