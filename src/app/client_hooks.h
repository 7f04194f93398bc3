#pragma once
// What the next screens and downloads fill in for the start-up sequence and
// the login; unset hooks do nothing.

#include <functional>

namespace qinglan {

struct ClientHooks {
  std::function<void()> openLogin;
  std::function<void()> openGameScreen;
  std::function<void()> openCharacterCreation;
  std::function<void()> startCatalogueDownload;
  std::function<void()> startNoticeTimer;  // the game screen's 时钟_信息框 at 10 ms
};

}  // namespace qinglan
