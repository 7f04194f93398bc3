#include "ui/picture_box.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/image_decode.h"
#include "ui/layer_cache.h"
#include "ui/pointer_events.h"
#include "ui/skin.h"

namespace qinglan {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox() = default;

bool PictureBox::answersClicks() const { return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked)); }

void PictureBox::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&PictureBox::clicked)) setFocusPolicy(Qt::TabFocus);
  QWidget::connectNotify(signal);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (press && event->modifiers() == Qt::NoModifier && focusPolicy() != Qt::NoFocus) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PictureBox::dropMovie() {
  if (!movie_) return;
  movie_->stop();
  movie_->deleteLater();
  movie_ = nullptr;
}

namespace {

// Smaller pictures are kept whole: their blocks would save little.
constexpr qint64 kSparseFromPixels = qint64{256} * 256;

std::optional<SparsePicture> sparseOf(const QImage& image, int repeatWidth) {
  // Blocks are laid out in device pixels: a HiDPI twin stays whole.
  if (image.devicePixelRatio() != 1.0) return std::nullopt;
  if (qint64(image.width()) * image.height() < kSparseFromPixels) return std::nullopt;
  return SparsePicture::from(image, repeatWidth);
}

}  // namespace

void PictureBox::setPicture(const QImage& image) {
  dropMovie();
  sparse_ = sparseOf(image, repeatWidth_);
  pixmap_ = image.isNull() || sparse_ ? QPixmap() : QPixmap::fromImage(image);
  update();
}

void PictureBox::setPicture(QImage&& image) {
  dropMovie();
  sparse_ = sparseOf(image, repeatWidth_);
  // Taken over in place where the format allows: no second copy of a
  // backdrop-sized picture.
  pixmap_ = image.isNull() || sparse_ ? QPixmap() : QPixmap::fromImage(std::move(image));
  update();
}

void PictureBox::setPictureBytes(const QByteArray& bytes) { setPicture(decodeImage(bytes)); }

bool PictureBox::setPictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    clear();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.startsWith("GIF8")) {
    dropMovie();
    pixmap_ = QPixmap();
    auto* movie = new QMovie(path, QByteArray("gif"), this);
    if (!movie->isValid()) {
      delete movie;
      update();
      return false;
    }
    movie_ = movie;
    connect(movie_, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    movie_->start();
    update();
    return true;
  }
  // A HiDPI screen reads the pack's twice-size twin instead, where there is one.
  setPicture(screenPixelRatio() > 1.0 ? loadPictureFile(path) : decodeImage(bytes));
  return hasPicture();
}

void PictureBox::clear() {
  dropMovie();
  pixmap_ = QPixmap();
  sparse_.reset();
  update();
}

QImage PictureBox::picture() const {
  if (movie_) return movie_->currentImage();
  if (sparse_) return sparse_->toImage();
  return pixmap_.toImage();
}

void PictureBox::setOpacity(int level) {
  level = std::clamp(level, 0, 255);
  if (level == opacity_) return;
  opacity_ = level;
  update();
}

void PictureBox::setFit(Fit fit) {
  fit_ = fit;
  update();
}

bool PictureBox::coversOpaquely() const {
  if (movie_ || sparse_ || pixmap_.isNull() || pixmap_.hasAlphaChannel() || opacity_ != 255) return false;
  const QSize shown = pixmap_.deviceIndependentSize().toSize();
  return fit_ == Fit::Stretch || (shown.width() >= width() && shown.height() >= height());
}

QRegion PictureBox::drawnRegion() const {
  if (sparse_ && !movie_) return sparse_->heldRegion();
  if (movie_) return QRegion(QRect(QPoint(0, 0), movie_->currentPixmap().size()));
  return pixmap_.isNull() ? QRegion() : QRegion(QRect(QPoint(0, 0), pixmap_.deviceIndependentSize().toSize()));
}

void PictureBox::drawPicture(QPainter& painter, const QRect& area) const {
  if (opacity_ == 0) return;
  if (sparse_ && !movie_) {
    painter.save();
    painter.setOpacity(opacity_ / 255.0);
    QRect wanted = area;
    if (fit_ == Fit::Stretch && sparse_->size() != size()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      const QTransform scale =
          QTransform::fromScale(qreal(width()) / sparse_->size().width(), qreal(height()) / sparse_->size().height());
      painter.setTransform(scale, true);
      wanted = scale.inverted().mapRect(wanted).adjusted(-1, -1, 1, 1);
    }
    sparse_->draw(painter, wanted);
    painter.restore();
    return;
  }
  const QPixmap frame = movie_ ? movie_->currentPixmap() : pixmap_;
  if (frame.isNull()) return;
  painter.save();
  painter.setOpacity(opacity_ / 255.0);
  if (fit_ == Fit::Stretch && frame.size() != size()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), frame);
  } else {
    painter.drawPixmap(0, 0, frame);
  }
  painter.restore();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (opacity_ != 0 && hasPicture())
    eachRectClipped(painter, event->region(), [&](const QRect& rect) { drawPicture(painter, rect); });
  if (!hasFocus()) return;
  // The kit's focus ring, over the picture.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(toColor(palette::kGold), 2));
  painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
}

// Presses go on to the window (which may drag itself) unless someone
// listens for clicks on this picture.
void PictureBox::mousePressEvent(QMouseEvent* event) {
  event->setAccepted(isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked)) || PointerEvents::watches(this));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace qinglan
