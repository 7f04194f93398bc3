#pragma once
// Route tables of the web server, in two halves. Internal to the zone.

#include <httplib.h>

#include <chrono>
#include <string>
#include <vector>

#include "zone/chat_guard.h"
#include "zone/web_server.h"

namespace qinglan::zone {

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

inline constexpr const char* kJsonUtf8 = "application/json; charset=utf-8";

}  // namespace qinglan::zone
