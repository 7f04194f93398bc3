// The entry point of the embedded-browser plugin: the client loads this
// library (and with it Qt WebEngine) only when it first shows a web page.

#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include "ui/plugins.h"
#include "ui/web_view.h"

extern "C" QWidget* qinglanOpenWebPage(QWidget* parent, const QString& name, const QRect& geometry,
                                       const QString& address) {
  // Loaded after the application object exists, Qt WebEngine does not set
  // up the OpenGL context it shares with the windows by itself: without it,
  // a page on X11 ends the program. Once, before the first page.
  static const bool initialised = [] {
    QtWebEngineQuick::initialize();
    return true;
  }();
  (void)initialised;
  return qinglan::openWebPage(parent, name, geometry, address);
}
