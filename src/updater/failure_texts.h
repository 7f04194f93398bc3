#pragma once
// What the player reads when a download or a file operation fails: the
// system's and libcurl's own texts are English, so each cause the player can
// act on gets its Chinese words, and anything else its number.

#include <string>

namespace qinglan::updater {

// For an errno value.
std::string systemErrorText(int error);

// For a CURLcode other than CURLE_OK.
std::string transferErrorText(int curlCode);

}  // namespace qinglan::updater
