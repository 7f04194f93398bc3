#pragma once
// The character creation window "新建角色": a 道号, a gender, one question,
// and the 新建角色 request. The server's answer closes it (the game screen
// comes next) or shows the button again with the refusal.

#include <functional>
#include <string_view>

#include "account/character_creation.h"
#include "ui/form.h"

class QCheckBox;
class QPushButton;

namespace qinglan {

class EditBox;
class PictureBox;
class Boxes;
class RequestSender;
class ResourcePaths;

class CharacterCreationWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};

  // `created` runs after the window closed on "角色创建成功".
  CharacterCreationWindow(QWidget* owner, WindowRegistry* registry, const ResourcePaths& resources,
                          RequestSender& sender, const Boxes& boxes, std::function<void()> created);

  // The server's answer to 新建角色.
  void answer(std::string_view data);

 private:
  void startJourney();
  void syncGenderBoxes();
  void showPortrait();

  RequestSender& sender_;
  const Boxes& boxes_;
  std::function<void()> created_;
  GenderBoxes gender_;
  EditBox* nameBox_;
  QCheckBox* maleBox_;
  QCheckBox* femaleBox_;
  QPushButton* startButton_;
  PictureBox* portrait_;
  QString runDir_;
};

}  // namespace qinglan
