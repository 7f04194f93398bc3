#pragma once
// The embedded browser (chat room, sect and activity pages): loads an
// address or shows a local picture. Kept in its own library so only the
// programs that show web pages link Qt WebEngine.

#include <QWebEngineView>

namespace qinglan {

class WebView : public QWebEngineView {
  Q_OBJECT
 public:
  explicit WebView(QWidget* parent = nullptr);

  void loadAddress(const QString& address);
  // A picture file (JPEG, PNG, animated GIF) filling the view; a missing
  // file leaves an empty page.
  void loadLocalPicture(const QString& path);

 signals:
  void pageLoaded(bool ok);
};

WebView* makeWebView(QWidget* parent, const QString& name, const QRect& geometry);
// A web view made as above, already loading the address.
QWidget* openWebPage(QWidget* parent, const QString& name, const QRect& geometry, const QString& address);

}  // namespace qinglan
