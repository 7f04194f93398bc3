#pragma once
// The updater's one window, in the game's look: what it is doing, a
// progress bar for the download, and a button that cancels the update, or
// closes the window once it has stopped on a failure.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qinglan::updater {

class UpdaterWindow final : public Form {
 public:
  // `closing` runs when the player closes the window.
  explicit UpdaterWindow(std::function<void()> closing);

  void setStatus(const std::string& text);
  void setProgress(std::uint64_t received, std::uint64_t total);
  // Stopped: the reason stays on screen until the player closes the window.
  // `untouched`: the installed client is still the old one.
  void showFailure(const std::string& reason, bool untouched);

 protected:
  void escapePressed() override;

 private:
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace qinglan::updater
