#pragma once
// A large picture that is mostly transparent (the cloud layers, the frame),
// kept as its non-empty 32 x 32 blocks in one atlas instead of whole. A
// picture that repeats every `period` columns (a cloud layer wraps at 2048
// of its 3072) keeps one period. Blocks side by side in a row are kept side
// by side in the atlas, so that each run of them is drawn in one go (the
// clouds are drawn 25 times a second); drawn, it gives the same pixels as
// the whole picture.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegion>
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
  // The blocks holding anything, over the whole width (repeats included):
  // where drawing the picture changes what lies under it.
  QRegion heldRegion() const;
  // Pixels held, for tests and benchmarks.
  qint64 heldBytes() const;

 private:
  QSize size_;
  // Blocks held side by side in one row of blocks, within the kept columns.
  struct Run {
    int row = 0;
    int firstColumn = 0;
    int columns = 0;
    QPoint atlasAt;  // in pixels
  };

  int period_ = 0;  // the columns kept; the picture's width when it does not repeat
  int rows_ = 0;
  std::vector<Run> runs_;        // by row, then column
  std::vector<int> firstRunOf_;  // per row of blocks, its first run; one more at the end
  QPixmap atlas_;
};

}  // namespace qinglan
