#pragma once
// Tells when another program's window covers the whole of a window on X11
// (the window system's visibility notices), so animations there can rest.
// Elsewhere (offscreen, Wayland) it never reports the window covered.
// Under a compositing window manager windows are never reported covered.

#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

class QWindow;

namespace qinglan {

class CoverWatch : public QAbstractNativeEventFilter {
 public:
  // Nothing when the window is not an X11 window.
  static std::unique_ptr<CoverWatch> watch(QWindow& window, std::function<void(bool covered)> changed);
  ~CoverWatch() override;
  CoverWatch(const CoverWatch&) = delete;
  CoverWatch& operator=(const CoverWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  CoverWatch(unsigned window, std::function<void(bool)> changed) : window_(window), changed_(std::move(changed)) {}

  unsigned window_;
  std::function<void(bool)> changed_;
};

}  // namespace qinglan
