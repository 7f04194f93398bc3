#pragma once
// A large picture that is mostly transparent (the cloud layers, the frame),
// kept as its non-empty 32 x 32 blocks in one atlas instead of whole. A
// picture that repeats every `period` columns (a cloud layer wraps at 2048
// of its 3072) keeps one period. Drawn block by block, it gives the same
// pixels as the whole picture.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <optional>
#include <vector>

class QPainter;

namespace qinglan {

class SparsePicture {
 public:
  static constexpr int kBlock = 32;

  // Nothing when the blocks would not save at least half of the picture, or
  // it has no alpha channel. The smallest multiple of `period` (of whole
  // blocks) that the columns repeat with is kept; none: the whole width.
  static std::optional<SparsePicture> from(const QImage& picture, int period = 0);

  QSize size() const { return size_; }
  // The blocks meeting `area` (in the picture's coordinates), at (0, 0).
  void draw(QPainter& painter, const QRect& area) const;
  // The whole picture again.
  QImage toImage() const;
  // Pixels held, for tests and benchmarks.
  qint64 heldBytes() const;

 private:
  QSize size_;
  int period_ = 0;   // the columns kept; the picture's width when it does not repeat
  int columns_ = 0;  // blocks across the kept columns
  int rows_ = 0;
  std::vector<int> atlasIndex_;  // per block of the kept columns: its place in the atlas, or -1
  QPixmap atlas_;
};

}  // namespace qinglan
