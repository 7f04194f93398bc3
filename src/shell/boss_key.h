#pragma once
// The boss key: one key, no modifier, grabbed on the X11 root window so it
// works whichever program has the focus. Each press runs the callback (the
// client posts 标签_热键). Elsewhere (offscreen, Wayland) there is no such
// grab; on Wayland FocusBossKey stands in while the client has the focus.

#include <QAbstractNativeEventFilter>
#include <QObject>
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

// Whether a program may grab a key for the whole desktop here: not on
// Wayland, which lets no client do so.
bool bossKeyForWholeDesktop();

// The boss key where it cannot be grabbed for the desktop: it works while
// one of the client's windows has the keyboard, and only then.
class FocusBossKey : public QObject {
 public:
  FocusBossKey(int virtualKey, std::function<void()> pressed);
  ~FocusBossKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int virtualKey_;
  std::function<void()> pressed_;
};

}  // namespace qinglan
