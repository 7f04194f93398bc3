// One step of the forge's light as the window runs it every 30 ms on the UI
// thread: the step, the glow and the slot placed, and the scene repainted
// over a full-size backdrop with the pack's own glow picture. The feed keeps
// arriving meanwhile, so a step must stay far below its period:
// "period_share" is the step's wall time over the 30 ms.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "items/forge_light.h"
#include "items/forge_light_view.h"
#include "items/forge_window.h"
#include "protocol/random.h"
#include "resources/interface_art.h"
#include "ui/image_button.h"
#include "ui/picture_box.h"

namespace qinglan {
namespace {

constexpr QSize kScene{1024, 768};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
  long paints = 0;
};

QImage backdrop() {
  QImage image(kScene, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, kScene.height());
  sky.setColorAt(0, QColor(40, 60, 70));
  sky.setColorAt(1, QColor(200, 190, 160));
  p.fillRect(image.rect(), sky);
  return image;
}

// The forge's scene as the window lays it out: backdrop, slot, glow on top.
struct ForgeScene {
  QWidget host;
  PictureBox ground{&host};
  ImageButton slot{&host};
  PictureBox glow{&host};
  SystemRandom random{20240601};
  ForgeLight light;

  ForgeScene() {
    host.resize(kScene);
    ground.setGeometry(QRect(QPoint(0, 0), kScene));
    ground.setPicture(backdrop());
    QImage sword(ForgeWindow::kSlot.size(), QImage::Format_ARGB32_Premultiplied);
    sword.fill(QColor(180, 140, 60));
    slot.setGeometry(ForgeWindow::kSlot);
    slot.setPictures(sword);
    glow.setPicture(resources::paintGlow(1024));
    glow.setAttribute(Qt::WA_TransparentForMouseEvents);
    restart();
    host.show();
    const QDeadlineTimer deadline(5000);
    while (!exposed() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  bool exposed() const { return host.windowHandle() && host.windowHandle()->isExposed(); }
  void restart() {
    const QRect s = ForgeWindow::kSlot;
    light = startForgeLight(s.left(), s.top(), s.width(), s.height());
    glow.setOpacity(light.opacity);
    glow.setGeometry(light.left(), light.top(), light.size, light.size);
    slot.move(s.topLeft());
  }
  // One tick of 时钟_动画, drawn: the effect starts again once it ends.
  void tick() {
    const LightStep step = stepForgeLight(light, random);
    showForgeLightStep(light, step, glow, slot);
    if (step.finished) restart();
    QCoreApplication::processEvents();
  }
};

void BM_ForgeLightStep(benchmark::State& state) {
  ForgeScene scene;
  if (!scene.exposed()) {
    state.SkipWithError("the window was never exposed");
    return;
  }
  PaintCounter counter(&scene.glow);
  for (auto _ : state) scene.tick();
  state.SetItemsProcessed(state.iterations());
  state.counters["glow_paints"] = static_cast<double>(counter.paints);
  state.counters["period_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * ForgeLight::kPeriodMs / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (counter.paints == 0) state.SkipWithError("the glow was never painted");
}
BENCHMARK(BM_ForgeLightStep)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The whole effect from the first step to the finish, drawn: about 150
// steps, so a share of 30 ms per step shows as the same share of 4.5 s.
void BM_ForgeLightWholeEffect(benchmark::State& state) {
  ForgeScene scene;
  int steps = 0;
  for (auto _ : state) {
    scene.restart();
    steps = 0;
    for (;;) {
      const LightStep step = stepForgeLight(scene.light, scene.random);
      showForgeLightStep(scene.light, step, scene.glow, scene.slot);
      QCoreApplication::processEvents();
      ++steps;
      if (step.finished) break;
    }
  }
  state.counters["steps"] = steps;
  state.counters["period_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * steps * ForgeLight::kPeriodMs / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ForgeLightWholeEffect)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qinglan
