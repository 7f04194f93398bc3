#pragma once
// The updater's one window: what it is doing, a progress bar for the
// download, and a close button once it has stopped on a failure.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qinglan::updater {

class UpdaterWindow final : public QWidget {
 public:
  // `closing` runs when the player closes the window.
  explicit UpdaterWindow(std::function<void()> closing);

  void setStatus(const std::string& text);
  void setProgress(std::uint64_t received, std::uint64_t total);
  // Stopped: the reason stays on screen until the player closes the window.
  // `untouched`: the installed client is still the old one.
  void showFailure(const std::string& reason, bool untouched);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> closing_;
  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace qinglan::updater
