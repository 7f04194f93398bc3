#pragma once
// Route tables of the web server, in two halves. Internal to the zone.

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "zone/web/chat_guard.h"
#include "zone/web/web_context.h"
#include "zone/web/web_front.h"

namespace qinglan::zone {

// A download of the published client program, answered from its one shared
// copy; nothing for any other request or when none is published.
std::optional<WebAnswer> clientDownloadAnswer(ClientDigest& client, const WebRequest& request);

// The resources the client itself fetches.
void addClientResources(httplib::Server& server, WebContext& context);
// The pages of the embedded browsers and their JSON endpoints.
void addCommunityPages(httplib::Server& server, WebContext& context, ChatGuard& chatGuard);

// From a handler: the answer goes out no sooner than this (a wrong guess),
// without keeping the worker thread.
void holdAnswer(std::chrono::milliseconds atLeast);

// "[a,b,...]" from the JSON texts of the elements.
std::string jsonArray(const std::vector<std::string>& elements);
// A text as a JSON string, quotes and escapes included.
std::string jsonString(std::string_view text);

// {"今天": weekday, "本周": [{"星期", "活动": [{"名称", "时间", "说明"}]}]}
// from 星期一 to 星期日.
std::string weekActivitiesJson(const GameData& data, const DateTime& today);

inline constexpr const char* kJsonUtf8 = "application/json; charset=utf-8";

}  // namespace qinglan::zone
