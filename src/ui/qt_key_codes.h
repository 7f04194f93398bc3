#pragma once
// The Windows virtual-key code of a pressed key, as the key-name tables use
// it: from the X11 keysym when the platform gives one, else from Qt's key.

class QKeyEvent;

namespace qinglan {

int virtualKeyOf(const QKeyEvent& event);
// From Qt's key value alone (offscreen and Wayland give no keysym).
int virtualKeyForQtKey(int qtKey);

}  // namespace qinglan
