#include "ui/sparse_picture.h"

#include <QList>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace qinglan {
namespace {

// Atlas rows of this many blocks.
constexpr int kAtlasColumns = 32;

bool repeatsEvery(const QImage& image, int period) {
  if (period <= 0 || period >= image.width()) return false;
  const std::size_t bytes = static_cast<std::size_t>(image.width() - period) * 4;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    if (std::memcmp(row, row + static_cast<std::size_t>(period) * 4, bytes) != 0) return false;
  }
  return true;
}

bool blockEmpty(const QImage& image, int x0, int y0) {
  const int x1 = std::min(x0 + SparsePicture::kBlock, image.width());
  const int y1 = std::min(y0 + SparsePicture::kBlock, image.height());
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
    for (int x = x0; x < x1; ++x)
      if (row[x] != 0) return false;  // premultiplied: transparent is all zero
  }
  return true;
}

}  // namespace

std::optional<SparsePicture> SparsePicture::from(const QImage& picture, int period) {
  if (picture.isNull() || !picture.hasAlphaChannel()) return std::nullopt;
  const QImage image = picture.format() == QImage::Format_ARGB32_Premultiplied
                           ? picture
                           : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  SparsePicture sparse;
  sparse.size_ = image.size();
  // Only a period of whole blocks, so that the blocks of every repeat line up.
  sparse.period_ = image.width();
  for (int kept = period; period > 0 && kept < image.width(); kept += period) {
    if (kept % kBlock == 0 && repeatsEvery(image, kept)) {
      sparse.period_ = kept;
      break;
    }
  }
  const int columns = (sparse.period_ + kBlock - 1) / kBlock;
  sparse.rows_ = (image.height() + kBlock - 1) / kBlock;
  // Runs of held blocks, none longer than an atlas row, laid out in the
  // atlas row after row.
  int held = 0;
  int atlasColumn = 0;
  int atlasRow = 0;
  for (int row = 0; row < sparse.rows_; ++row) {
    sparse.firstRunOf_.push_back(static_cast<int>(sparse.runs_.size()));
    for (int column = 0; column < columns;) {
      if (blockEmpty(image, column * kBlock, row * kBlock)) {
        ++column;
        continue;
      }
      int length = 1;
      while (column + length < columns && length < kAtlasColumns &&
             !blockEmpty(image, (column + length) * kBlock, row * kBlock))
        ++length;
      if (atlasColumn + length > kAtlasColumns) {
        ++atlasRow;
        atlasColumn = 0;
      }
      sparse.runs_.push_back({row, column, length, QPoint(atlasColumn * kBlock, atlasRow * kBlock)});
      atlasColumn += length;
      held += length;
      column += length;
    }
  }
  sparse.firstRunOf_.push_back(static_cast<int>(sparse.runs_.size()));
  const qint64 whole = qint64(image.width()) * image.height();
  if (qint64(held) * kBlock * kBlock * 2 > whole) return std::nullopt;

  QImage atlas(kAtlasColumns * kBlock, (atlasRow + 1) * kBlock, QImage::Format_ARGB32_Premultiplied);
  atlas.fill(Qt::transparent);
  for (const Run& run : sparse.runs_) {
    const int left = run.firstColumn * kBlock;
    const int width = std::min(run.columns * kBlock, sparse.period_ - left);
    const int height = std::min(kBlock, image.height() - run.row * kBlock);
    for (int y = 0; y < height; ++y)
      std::memcpy(atlas.scanLine(run.atlasAt.y() + y) + static_cast<std::size_t>(run.atlasAt.x()) * 4,
                  image.constScanLine(run.row * kBlock + y) + static_cast<std::size_t>(left) * 4,
                  static_cast<std::size_t>(width) * 4);
  }
  sparse.atlas_ = QPixmap::fromImage(std::move(atlas));
  return sparse;
}

void SparsePicture::draw(QPainter& painter, const QRect& area) const {
  const QRect wanted = area.intersected(QRect(QPoint(0, 0), size_));
  if (wanted.isEmpty()) return;
  const int firstRow = wanted.top() / kBlock;
  const int lastRow = std::min(rows_ - 1, wanted.bottom() / kBlock);
  // The repeats of the kept columns that meet the wanted columns.
  const int firstRepeat = wanted.left() / period_;
  const int lastRepeat = wanted.right() / period_;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int top = std::max(row * kBlock, wanted.top());
    const int bottom = std::min((row + 1) * kBlock, wanted.bottom() + 1);
    for (int r = firstRunOf_[static_cast<std::size_t>(row)]; r < firstRunOf_[static_cast<std::size_t>(row) + 1]; ++r) {
      const Run& run = runs_[static_cast<std::size_t>(r)];
      for (int repeat = firstRepeat; repeat <= lastRepeat; ++repeat) {
        const int runLeft = repeat * period_ + run.firstColumn * kBlock;
        const int runRight = std::min(runLeft + run.columns * kBlock, repeat * period_ + period_);
        const int left = std::max(runLeft, wanted.left());
        const int right = std::min({runRight, wanted.right() + 1, size_.width()});
        if (left >= right) continue;
        painter.drawPixmap(QPoint(left, top), atlas_,
                           QRect(run.atlasAt.x() + left - runLeft, run.atlasAt.y() + top - row * kBlock, right - left,
                                 bottom - top));
      }
    }
  }
}

QImage SparsePicture::toImage() const {
  QImage image(size_, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  draw(painter, QRect(QPoint(0, 0), size_));
  return image;
}

QRegion SparsePicture::heldRegion() const {
  // Already in the order QRegion keeps its rectangles in: by row, then column.
  QList<QRect> rects;
  const int repeats = (size_.width() + period_ - 1) / period_;
  for (int row = 0; row < rows_; ++row) {
    const int top = row * kBlock;
    const int height = std::min(kBlock, size_.height() - top);
    for (int repeat = 0; repeat < repeats; ++repeat) {
      for (int r = firstRunOf_[static_cast<std::size_t>(row)]; r < firstRunOf_[static_cast<std::size_t>(row) + 1];
           ++r) {
        const Run& run = runs_[static_cast<std::size_t>(r)];
        const int left = repeat * period_ + run.firstColumn * kBlock;
        const int right = std::min({left + run.columns * kBlock, repeat * period_ + period_, size_.width()});
        if (left >= right) continue;
        // A run touching the one before it (across a repeat) joins it.
        if (!rects.isEmpty() && rects.back().top() == top && rects.back().right() + 1 == left)
          rects.back().setRight(right - 1);
        else
          rects.append(QRect(left, top, right - left, height));
      }
    }
  }
  QRegion region;
  region.setRects(rects.constData(), static_cast<int>(rects.size()));
  return region;
}

qint64 SparsePicture::heldBytes() const { return qint64(atlas_.width()) * atlas_.height() * 4; }

}  // namespace qinglan
