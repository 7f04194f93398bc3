#pragma once
// The boss key: one key, no modifier, grabbed on the X11 root window so it
// works whichever program has the focus. Each press runs the callback (the
// client posts 标签_热键). Elsewhere (offscreen, Wayland) there is no such
// key, silently.

#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

namespace qinglan {

class BossKey : public QAbstractNativeEventFilter {
 public:
  // Nothing when the code has no X11 key, the key is taken by another
  // program or the platform is not X11.
  static std::unique_ptr<BossKey> grab(int virtualKey, std::function<void()> pressed);
  ~BossKey() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  BossKey(void* connection, unsigned root, unsigned char keycode, std::function<void()> pressed);

  void* connection_;
  unsigned root_;
  unsigned char keycode_;
  std::function<void()> pressed_;
};

}  // namespace qinglan
