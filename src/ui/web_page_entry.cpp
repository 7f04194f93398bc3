// The entry point of the embedded-browser plugin: the client loads this
// library (and with it Qt WebEngine) only when it first shows a web page.

#include "ui/plugins.h"

#include "ui/web_view.h"

extern "C" QWidget* qinglanOpenWebPage(QWidget* parent, const QString& name, const QRect& geometry,
                                       const QString& address) {
  return qinglan::openWebPage(parent, name, geometry, address);
}
