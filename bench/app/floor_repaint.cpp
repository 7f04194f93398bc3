// The floor of the idle goal: a bare Qt Widgets window of the client's size
// repainting the given rectangles on a timer, each with a plain fill of a
// colour that changes every tick (the least work a repaint of that area
// at that rate needs). "idle ready" on stdout once it shows.
//
//   bench_floor_repaint --period MS [--area X,Y,W,H]... [--state shown|minimised]

#include <QApplication>
#include <QCommandLineParser>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Repainting final : public QWidget {
 public:
  explicit Repainting(QRegion area) : area_(std::move(area)) {}
  void tick() {
    shade_ = (shade_ + 1) % 64;
    update(area_);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& rect : event->region()) painter.fillRect(rect, QColor(40 + shade_, 60, 70));
  }

 private:
  QRegion area_;
  int shade_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption period("period", "Milliseconds between repaints.", "MS", "40");
  const QCommandLineOption area("area", "A rectangle repainted each tick.", "X,Y,W,H");
  const QCommandLineOption state("state", "shown or minimised.", "S", "shown");
  parser.addOptions({period, area, state});
  parser.process(app);

  QRegion region;
  for (const QString& rect : parser.values(area)) {
    const QStringList n = rect.split(QLatin1Char(','));
    if (n.size() == 4) region += QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
  }
  if (region.isEmpty()) region = QRect(0, 0, 1024, 768);
  Repainting window(region);
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setFixedSize(1024, 768);
  window.show();
  if (parser.value(state) == QStringLiteral("minimised")) window.showMinimized();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &window, &Repainting::tick);
  timer.start(parser.value(period).toInt());
  QTimer::singleShot(500, [] {
    std::puts("idle ready");
    std::fflush(stdout);
  });
  return app.exec();
}
