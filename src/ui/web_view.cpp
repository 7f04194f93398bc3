#include "ui/web_view.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWindow>

#include "ui/page_cover.h"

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

namespace {

// Lays the page's window in the client window, over its place, once the
// place shows (by then the place's chain of parents is in the client
// window), and again whenever the view made its window a top level once
// more: the browser adds its drawing widget to the view on the first page,
// and Qt then sets the view's window up afresh. The window system stacks
// that window over all the client paints, so it follows the place's
// visibility and is cut around the client's widgets stacked above the
// place (a bag opened over the chat). Only that window is native: native
// parents (and with them their siblings, the clouds and every control)
// would each be flushed and moved by the window system on every repaint.
class PageEmbedder final : public QObject {
 public:
  PageEmbedder(WebView* view, QWidget* place) : QObject(place), view_(view), place_(place) {
    view->installEventFilter(this);
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ZOrderChange:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == place_->window())
          later(&PageEmbedder::keepInPlace);
        break;
      case QEvent::ChildAdded:
        if (watched == view_) later(&PageEmbedder::keepInPlace);
        break;
      default: break;
    }
    return false;
  }

 private:
  // Once per turn of the event loop, however many events asked.
  void later(void (PageEmbedder::*step)()) {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
  }

  void keepInPlace() {
    pending_ = false;
    QWidget* client = place_->window();
    if (!view_ || !client->windowHandle() || (!embedded_ && !place_->isVisible())) return;
    embedded_ = true;
    view_->winId();
    QWindow* page = view_->windowHandle();
    if (page->parent() != client->windowHandle()) page->setParent(client->windowHandle());
    const QRect at(place_->mapTo(client, QPoint(0, 0)), place_->size());
    const QRegion shown = uncoveredPart(at, widgetsAbove(*place_));
    if (page->geometry() != at) page->setGeometry(at);
    page->setMask(shown == QRegion(QRect(QPoint(0, 0), at.size())) ? QRegion() : shown);
    const bool visible = place_->isVisible() && !shown.isEmpty();
    if (page->isVisible() != visible) page->setVisible(visible);
  }

  QPointer<WebView> view_;
  QWidget* place_;
  bool embedded_ = false;
  bool pending_ = false;
};

}  // namespace

WebView* makeWebView(QWidget* parent, const QString& name, const QRect& geometry) {
  // The page draws through OpenGL. As a plain child it would put the whole
  // client window on that path: every repaint of the window, however small,
  // uploaded and composed again as one texture. So the view is a window of
  // its own (still the parent's child for lookups and lifetime), embedded
  // in a place that stands where it is shown: only the page's own frames
  // go through OpenGL. Made before the place, it goes first, and takes the
  // place with it.
  // A native widget makes its siblings native too unless told otherwise:
  // the page's window, a child of the panel, would make every control of
  // the screen (and, up the chain, the clouds) a window of its own.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  auto* view = new WebView(parent);
  view->setObjectName(name);
  view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  view->resize(geometry.size());
  auto* place = new QWidget(parent);
  place->setGeometry(geometry);
  // Nothing the client paints there is seen: the page's window covers it,
  // and what is laid over the page paints itself.
  place->setAttribute(Qt::WA_OpaquePaintEvent);
  new PageEmbedder(view, place);
  QObject::connect(view, &QObject::destroyed, place, &QObject::deleteLater);
  place->show();
  return view;
}

QWidget* openWebPage(QWidget* parent, const QString& name, const QRect& geometry, const QString& address) {
  WebView* view = makeWebView(parent, name, geometry);
  view->loadAddress(address);
  return view;
}

}  // namespace qinglan
