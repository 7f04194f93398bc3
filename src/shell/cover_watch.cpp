#include "shell/cover_watch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

namespace qinglan {

std::unique_ptr<CoverWatch> CoverWatch::watch(QWindow& window, std::function<void(bool)> changed) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return nullptr;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Adds the visibility notices to the events Qt already asked for.
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
  if (!attributes) return nullptr;
  const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  std::free(attributes);
  xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
  std::unique_ptr<CoverWatch> watch(new CoverWatch(id, std::move(changed)));
  QCoreApplication::instance()->installNativeEventFilter(watch.get());
  return watch;
}

CoverWatch::~CoverWatch() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CoverWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_VISIBILITY_NOTIFY) return false;
  auto* notice = static_cast<xcb_visibility_notify_event_t*>(message);
  if (notice->window != window_) return false;
  changed_(notice->state == XCB_VISIBILITY_FULLY_OBSCURED);
  return false;
}

}  // namespace qinglan
