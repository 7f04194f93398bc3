// The floors of the start-up and memory goals: a bare Qt Widgets window of
// the client's size, and (built with QINGLAN_FLOOR_WEB_VIEW) the same window
// holding an empty web view. Like the client under QINGLAN_LOGIN_PROBE, it
// reports its first paint on stdout and ends, or with "stay" goes on running.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef QINGLAN_FLOOR_WEB_VIEW
#include <QWebEngineView>
#endif

namespace {

class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(bool stay) : stay_(stay) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && !reported_) {
      reported_ = true;
      std::fputs("login window shown\n", stdout);
      std::fflush(stdout);
      if (!stay_) QCoreApplication::exit(0);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool stay_;
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef QINGLAN_FLOOR_WEB_VIEW
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
  QApplication app(argc, argv);
  const char* probe = std::getenv("QINGLAN_LOGIN_PROBE");
  FirstPaint reporter(probe != nullptr && std::string_view(probe) == "stay");
  QWidget window;
  window.resize(1024, 768);
#ifdef QINGLAN_FLOOR_WEB_VIEW
  auto* view = new QWebEngineView(&window);
  view->setGeometry(window.rect());
#endif
  // The first paint of anything in it: a web view filling the window
  // leaves nothing of the window itself to paint.
  app.installEventFilter(&reporter);
  window.show();
  return app.exec();
}
