#include "ui/web_view.h"

#include <QFileInfo>
#include <QUrl>

namespace qinglan {

WebView::WebView(QWidget* parent) : QWebEngineView(parent) {
  connect(this, &QWebEngineView::loadFinished, this, &WebView::pageLoaded);
}

void WebView::loadAddress(const QString& address) { load(QUrl(address)); }

void WebView::loadLocalPicture(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) {
    setHtml(QString());
    return;
  }
  const QUrl picture = QUrl::fromLocalFile(file.absoluteFilePath());
  const QString html = QStringLiteral(
                           "<html><body style=\"margin:0;overflow:hidden;background:transparent\">"
                           "<img src=\"%1\" style=\"width:100%;height:100%;object-fit:cover\"></body></html>")
                           .arg(picture.toString(QUrl::FullyEncoded).toHtmlEscaped());
  setHtml(html, QUrl::fromLocalFile(file.absolutePath() + QLatin1Char('/')));
}

WebView* makeWebView(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* view = new WebView(parent);
  view->setObjectName(name);
  view->setGeometry(geometry);
  view->show();
  return view;
}

QWidget* openWebPage(QWidget* parent, const QString& name, const QRect& geometry, const QString& address) {
  WebView* view = makeWebView(parent, name, geometry);
  view->loadAddress(address);
  return view;
}

}  // namespace qinglan
