#include "ui/sparse_picture.h"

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
  sparse.columns_ = (sparse.period_ + kBlock - 1) / kBlock;
  sparse.rows_ = (image.height() + kBlock - 1) / kBlock;
  sparse.atlasIndex_.assign(static_cast<std::size_t>(sparse.columns_ * sparse.rows_), -1);
  int kept = 0;
  for (int row = 0; row < sparse.rows_; ++row)
    for (int column = 0; column < sparse.columns_; ++column)
      if (!blockEmpty(image, column * kBlock, row * kBlock))
        sparse.atlasIndex_[static_cast<std::size_t>(row * sparse.columns_ + column)] = kept++;
  const qint64 whole = qint64(image.width()) * image.height();
  if (qint64(kept) * kBlock * kBlock * 2 > whole) return std::nullopt;

  QImage atlas(kAtlasColumns * kBlock, std::max(1, (kept + kAtlasColumns - 1) / kAtlasColumns) * kBlock,
               QImage::Format_ARGB32_Premultiplied);
  atlas.fill(Qt::transparent);
  for (int row = 0; row < sparse.rows_; ++row) {
    for (int column = 0; column < sparse.columns_; ++column) {
      const int index = sparse.atlasIndex_[static_cast<std::size_t>(row * sparse.columns_ + column)];
      if (index < 0) continue;
      const int width = std::min(kBlock, sparse.period_ - column * kBlock);
      const int height = std::min(kBlock, image.height() - row * kBlock);
      const int ax = (index % kAtlasColumns) * kBlock;
      const int ay = (index / kAtlasColumns) * kBlock;
      for (int y = 0; y < height; ++y)
        std::memcpy(atlas.scanLine(ay + y) + static_cast<std::size_t>(ax) * 4,
                    image.constScanLine(row * kBlock + y) + static_cast<std::size_t>(column * kBlock) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
  }
  sparse.atlas_ = QPixmap::fromImage(std::move(atlas));
  return sparse;
}

void SparsePicture::draw(QPainter& painter, const QRect& area) const {
  const QRect wanted = area.intersected(QRect(QPoint(0, 0), size_));
  if (wanted.isEmpty()) return;
  const int firstRow = wanted.top() / kBlock;
  const int lastRow = std::min(rows_ - 1, wanted.bottom() / kBlock);
  // Block columns of the whole width; a repeating picture maps them back
  // into its one period.
  const int firstColumn = wanted.left() / kBlock;
  const int lastColumn = wanted.right() / kBlock;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const int x = column * kBlock;
      const int kept = x % period_;
      const int index = atlasIndex_[static_cast<std::size_t>(row * columns_ + kept / kBlock)];
      if (index < 0) continue;
      const int width = std::min({kBlock, period_ - kept, size_.width() - x});
      const int height = std::min(kBlock, size_.height() - row * kBlock);
      painter.drawPixmap(QPoint(x, row * kBlock), atlas_,
                         QRect((index % kAtlasColumns) * kBlock, (index / kAtlasColumns) * kBlock, width, height));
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

qint64 SparsePicture::heldBytes() const { return qint64(atlas_.width()) * atlas_.height() * 4; }

}  // namespace qinglan
