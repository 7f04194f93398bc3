#include "shell/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "shell/backdrop.h"
#include "shell/cloud_sky.h"
#include "shell/cover_watch.h"
#include "shell/follow_table.h"
#include "shell/main_window_art.h"
#include "ui/form.h"
#include "ui/image_button.h"
#include "ui/layer_cache.h"
#include "ui/mailbox_board.h"
#include "ui/picture_box.h"
#include "ui/placement.h"
#include "ui/resource_paths.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"

namespace qinglan {

MainWindow::MainWindow(const ResourcePaths& resources, WindowRegistry& windows, MailboxBoard& board, Random& random,
                       NextScreen& next, ScreenOpener& opener)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      resources_(resources),
      windows_(windows),
      membership_(&windows, WindowId::Main, this),
      board_(board),
      random_(random),
      next_(next),
      opener_(opener),
      trayAvailable_([] { return false; }) {
  setObjectName(QStringLiteral("青岚录"));
  setWindowTitle(QStringLiteral("青岚录"));
  setFixedSize(kSize);
  // Everything it shows is painted here or by its children: no fill of the
  // window's colour first, under every cloud tick.
  setAttribute(Qt::WA_OpaquePaintEvent);
  buildFrame();
  board_.setHandler(Mailbox::HotKey, [this] { toggleVisibility(); });
}

MainWindow::~MainWindow() {
  if (cloudLoader_.joinable()) cloudLoader_.join();
  board_.setHandler(Mailbox::HotKey, {});
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!cloudLoader_.joinable()) loadClouds();
  // Exposure (unmapped) is told to the native window only, and being
  // covered by other programs only to the window system's own events.
  if (QWindow* native = windowHandle(); native && !coverWatch_) {
    native->installEventFilter(this);
    coverWatch_ = CoverWatch::watch(*native, [this](bool covered) {
      covered_ = covered;
      holdUnseenClouds();
    });
  }
  holdUnseenClouds();
}

void MainWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  holdUnseenClouds();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) holdUnseenClouds();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose)
    QMetaObject::invokeMethod(this, &MainWindow::holdUnseenClouds, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void MainWindow::holdUnseenClouds() {
  const QWindow* native = windowHandle();
  cloudTimer_->hold(!cloudsSeen(
      {.visible = isVisible(), .minimised = isMinimized(), .exposed = native && native->isExposed() && !covered_}));
}

// The cloud layers are the largest pictures of the client (two of 3072 x
// 768): a worker decodes them once the window shows, so the first paint
// does not wait for them, and hands them over to the UI thread.
void MainWindow::loadClouds() {
  cloudLoader_ = std::thread([this] {
    QImage first = loadArt(resources_, QStringLiteral("资源/界面/云1.png"), [] { return paintedCloudLayer(1); });
    QImage second = loadArt(resources_, QStringLiteral("资源/界面/云2.png"), [] { return paintedCloudLayer(2); });
    QMetaObject::invokeMethod(
        this,
        [this, first = std::move(first), second = std::move(second)]() mutable {
          cloud1_->setPicture(std::move(first));
          cloud2_->setPicture(std::move(second));
          sky_->layersChanged();
        },
        Qt::QueuedConnection);
  });
}

void MainWindow::buildFrame() {
  auto picture = [this](const char* name, QSize size) {
    auto* box = new PictureBox(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(QRect(QPoint(0, 0), size));
    return box;
  };
  backdrop_ = picture("浏览框_底图", kSize);
  cloud1_ = picture("图片框_云1", {kCloudWidth, kCloudHeight});
  cloud2_ = picture("图片框_云2", {kCloudWidth, kCloudHeight});
  cloud1_->setFit(PictureBox::Fit::Original);
  cloud2_->setFit(PictureBox::Fit::Original);
  // A layer's columns repeat from where it wraps: one period is kept.
  cloud1_->setRepeatWidth(kCloudRepeat);
  cloud2_->setRepeatWidth(kCloudRepeat);
  // The layers hold the pictures and places; the sky draws them.
  cloud1_->hide();
  cloud2_->hide();
  sky_ = new CloudSky(*cloud1_, *cloud2_, this);
  sky_->setGeometry(rect());

  windowLayer_ = new QWidget(this);
  windowLayer_->setObjectName(QStringLiteral("窗口层"));
  windowLayer_->setGeometry(rect());
  // The windows are drawn again only when they change, not at every cloud tick.
  windowLayer_->setGraphicsEffect(new LayerCache(windowLayer_));

  // The frame is drawn over the windows but lets the pointer through; its
  // two buttons sit on top of everything.
  frame_ = picture("图片框_边框", kSize);
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame_->setPicture(loadArt(resources_, QStringLiteral("资源/界面/边框.png"), [] { return paintedFrame(kSize); }));

  auto button = [this](const char* name, QRect geometry, const char* glyph) {
    auto* b = new ImageButton(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(geometry);
    b->setGlyph(QString::fromUtf8(glyph));
    return b;
  };
  minimizeButton_ = button("按钮_最小化", {971, 7, 20, 20}, "–");
  closeButton_ = button("按钮_关闭", {996, 7, 20, 20}, "×");
  connect(minimizeButton_, &QAbstractButton::clicked, this, &QWidget::showMinimized);
  connect(closeButton_, &QAbstractButton::clicked, this, &MainWindow::closePressed);

  for (std::size_t i = 0; i < kMailboxCount; ++i) {
    auto* label = new QLabel(frame_);
    label->setObjectName(QString::fromUtf8(mailboxName(static_cast<Mailbox>(i)).data(),
                                           static_cast<qsizetype>(mailboxName(static_cast<Mailbox>(i)).size())));
    label->hide();
  }

  cloudTimer_ = new Ticker(QStringLiteral("时钟_云特效"), frame_, [this] { cloudStep(); });
  loadTimer_ = new Ticker(QStringLiteral("时钟_载入_窗口"), frame_, [this] {
    loadTimer_->stop();
    openScreen(opener_, next_);
  });
  dungeonCheckTimer_ = new Ticker(QStringLiteral("时钟_副本验证"), frame_);
}

void MainWindow::hideClient() {
  showMinimized();
  if (trayAvailable_()) hide();
}

void MainWindow::toggleVisibility() {
  if (isVisible()) {
    hideClient();
    return;
  }
  show();
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  // In front of other programs' windows: what a brief always-on-top did.
  raise();
  activateWindow();
}

void MainWindow::requestScreen(NextScreen next) {
  next_ = next;
  loadTimer_->setPeriod(1);
}

void MainWindow::switchBackdrop(const QString& name, int cloudLevel, bool animated, bool random) {
  const QString picture = backdropPicture(name, animated, random, random_);
  backdropFile_ = picture;
  if (!backdrop_->setPictureFile(resources_.path(picture))) backdrop_->clear();
  setCloudLevel(cloudLevel);
  if (name != QString::fromUtf8(kMapBackdrop)) windows_.close(WindowId::WorldMap);
  update();
}

void MainWindow::setCloudLevel(int level) {
  cloud1_->setOpacity(level);
  cloud2_->setOpacity(level);
  sky_->layersChanged();
}

int MainWindow::cloudLevel() const { return cloud1_->opacity(); }

void MainWindow::resetClouds() {
  clouds_ = {};
  cloud1_->move(0, 0);
  cloud2_->move(0, 0);
  sky_->layersChanged();
}

void MainWindow::setCloudsRunning(bool running) { cloudTimer_->setPeriod(running ? kCloudTickMs : 0); }

void MainWindow::cloudStep() {
  cloudTick(clouds_);
  cloud1_->move(clouds_.firstLeft, 0);
  cloud2_->move(clouds_.secondLeft, 0);
  sky_->tick(opaqueCoverOf(*windowLayer_));
}

void MainWindow::closePressed() {
  if (trayAvailable_() || !closeWithoutTray_) {
    hideClient();
    return;
  }
  closeWithoutTray_();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The client ends through the tray's 退出, or where there is no tray
  // through the answer to ×'s question.
  event->ignore();
  closePressed();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  followMove();
}

void MainWindow::followMove() {
  const QRect main = geometry();
  for (const auto& [id, window] : windows_.openWindows()) {
    if (window == this) continue;
    auto target = followPosition(id, main, window->size());
    if (!target) continue;
    *target = main.topLeft() + clearOfMarkedControls(*window, *target - main.topLeft());
    if (window->isWindow()) {
      window->move(*target);
    } else if (QWidget* parent = window->parentWidget()) {
      window->move(parent->mapFrom(this, *target - main.topLeft()));
    }
  }
}

void MainWindow::paintEvent(QPaintEvent* event) {
  if (backdrop_->coversOpaquely()) return;
  QPainter painter(this);
  if (backdrop_->hasPicture()) {
    // What shows through a backdrop with transparent parts: the window's colour.
    for (const QRect& rect : event->region()) painter.fillRect(rect, palette().window());
    return;
  }
  // The ground behind an empty backdrop: night ink over far mountains.
  // Dithered down to 16 bits (no bands in its long gradients), kept at the
  // screen's depth: it is drawn again under every cloud tick.
  if (ground_.isNull())
    ground_ = QPixmap::fromImage(ditheredRgb16(paintedBackdrop(size())).convertToFormat(QImage::Format_RGB32));
  eachRectClipped(painter, event->region(),
                  [&](const QRect& rect) { painter.drawPixmap(rect.topLeft(), ground_, rect); });
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragFrom_ = event->globalPosition().toPoint() - pos();
  moveBySystem_ = startSystemMove(*this);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) && !moveBySystem_) move(event->globalPosition().toPoint() - dragFrom_);
}

}  // namespace qinglan
