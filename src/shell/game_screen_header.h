#pragma once
// The game screen's header: the avatar, the name, the health text and the
// health bar, filled from the 基础三属性 record.

#include <QImage>
#include <QPoint>

#include "core/player_status.h"

class QFrame;
class QLabel;
class QWidget;

namespace qinglan {

class PictureBox;

class GameScreenHeader {
 public:
  // Makes the header's controls inside parent, the avatar's corner at `at`.
  GameScreenHeader(QWidget* parent, QPoint at);

  // Name, health text and bar width (the avatar is fetched separately).
  void show(const HeaderView& view);
  // The fetched avatar; an empty image leaves an empty picture.
  void setAvatar(const QImage& picture);

  PictureBox* avatar() const { return avatar_; }
  QLabel* name() const { return name_; }
  QLabel* health() const { return health_; }
  PictureBox* bar() const { return bar_; }

 private:
  PictureBox* avatar_;
  QLabel* name_;
  QLabel* health_;
  QFrame* track_;
  PictureBox* bar_;
};

}  // namespace qinglan
