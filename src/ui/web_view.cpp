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

// Lays the page's window in the client window over its place the first
// time the place shows (by then the place's chain of parents is in the
// client window), and again whenever the view made its window a top level
// once more: the browser adds its drawing widget to the view on the first
// page, and Qt then sets the view's window up afresh. The window system
// stacks that window over all the client paints, so it is cut around the
// client's widgets stacked above the place (a bag opened over the chat).
class PageEmbedder final : public QObject {
 public:
  PageEmbedder(WebView* view, QWidget* place) : QObject(place), view_(view), place_(place) {
    place->installEventFilter(this);
    view->installEventFilter(this);
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (watched == place_ && view_ && !container_) {
          view_->winId();
          container_ = QWidget::createWindowContainer(view_->windowHandle(), place_);
          container_->setGeometry(place_->rect());
          container_->show();
          later(&PageEmbedder::keepInPlace);
          return false;
        }
        [[fallthrough]];
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ZOrderChange:
        if (container_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == place_->window())
          later(&PageEmbedder::cut);
        break;
      case QEvent::ChildAdded:
        if (watched == view_) later(&PageEmbedder::keepInPlace);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Once per turn of the event loop, however many events asked.
  void later(void (PageEmbedder::*step)()) {
    bool& pending = step == &PageEmbedder::cut ? cutPending_ : placePending_;
    if (pending) return;
    pending = true;
    QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
  }

  void keepInPlace() {
    placePending_ = false;
    if (!view_ || !container_) return;
    QWidget* client = container_->window();
    QWindow* page = view_->windowHandle();
    if (!page || !client->windowHandle() || page->parent() == client->windowHandle()) return;
    page->setParent(client->windowHandle());
    cut();
  }

  void cut() {
    cutPending_ = false;
    if (!view_ || !container_) return;
    QWindow* page = view_->windowHandle();
    QWidget* client = container_->window();
    if (!page || page->parent() != client->windowHandle()) return;
    const QRect at(container_->mapTo(client, QPoint(0, 0)), container_->size());
    const QRegion shown = uncoveredPart(at, widgetsAbove(*container_));
    page->setGeometry(at);
    const bool visible = container_->isVisible() && !shown.isEmpty();
    page->setMask(shown == QRegion(QRect(QPoint(0, 0), at.size())) ? QRegion() : shown);
    if (page->isVisible() != visible) page->setVisible(visible);
  }

  QPointer<WebView> view_;
  QWidget* place_;
  QPointer<QWidget> container_;
  bool cutPending_ = false;
  bool placePending_ = false;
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
