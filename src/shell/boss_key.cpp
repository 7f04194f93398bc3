#include "shell/boss_key.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>

#include "startup/boss_key_names.h"
#include "ui/qt_key_codes.h"

namespace qinglan {
namespace {

xcb_connection_t* x11Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The first keycode whose mapping holds the keysym.
xcb_keycode_t keycodeFor(xcb_connection_t* connection, std::uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto cookie = xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count));
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(connection, cookie, nullptr);
  if (!reply) return 0;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perKeycode = reply->keysyms_per_keycode;
  xcb_keycode_t found = 0;
  for (int i = 0; i < count && !found; ++i)
    for (int j = 0; j < perKeycode; ++j)
      if (keysyms[i * perKeycode + j] == keysym) {
        found = static_cast<xcb_keycode_t>(setup->min_keycode + i);
        break;
      }
  std::free(reply);
  return found;
}

// The key works whatever the lock keys (Caps, Num) are set to.
constexpr std::uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

}  // namespace

std::unique_ptr<BossKey> BossKey::grab(int virtualKey, std::function<void()> pressed) {
  xcb_connection_t* connection = x11Connection();
  const std::uint32_t keysym = keysymForVirtualKey(virtualKey);
  if (!connection || keysym == 0) return nullptr;
  const xcb_keycode_t keycode = keycodeFor(connection, keysym);
  if (keycode == 0) return nullptr;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  bool taken = false;
  for (std::uint16_t mask : kLockMasks) {
    auto cookie = xcb_grab_key_checked(connection, 1, root, mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
      taken = taken || mask == 0;
      std::free(error);
    }
  }
  if (taken) {
    for (std::uint16_t mask : kLockMasks) xcb_ungrab_key(connection, keycode, root, mask);
    xcb_flush(connection);
    return nullptr;
  }
  std::unique_ptr<BossKey> key(new BossKey(connection, root, keycode, std::move(pressed)));
  QCoreApplication::instance()->installNativeEventFilter(key.get());
  return key;
}

BossKey::BossKey(void* connection, unsigned root, unsigned char keycode, std::function<void()> pressed)
    : connection_(connection), root_(root), keycode_(keycode), pressed_(std::move(pressed)) {}

BossKey::~BossKey() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  auto* connection = static_cast<xcb_connection_t*>(connection_);
  if (connection && x11Connection() == connection) {
    for (std::uint16_t mask : kLockMasks) xcb_ungrab_key(connection, keycode_, root_, mask);
    xcb_flush(connection);
  }
}

bool BossKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
  auto* press = static_cast<xcb_key_press_event_t*>(message);
  if (press->detail != keycode_ || press->event != root_) return false;
  pressed_();
  return true;
}

bool bossKeyForWholeDesktop() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

FocusBossKey::FocusBossKey(int virtualKey, std::function<void()> pressed)
    : virtualKey_(virtualKey), pressed_(std::move(pressed)) {
  QCoreApplication::instance()->installEventFilter(this);
}

FocusBossKey::~FocusBossKey() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool FocusBossKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat() || key->modifiers() != Qt::NoModifier || virtualKeyOf(*key) != virtualKey_) return false;
  // Taken here, so the window under it never sees it.
  pressed_();
  return true;
}

}  // namespace qinglan
