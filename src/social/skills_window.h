#pragma once
// The skills window "功法": the mastery panel (体质, 武学, 道法, 身法 and the
// insight 感悟 that raises them through the quantity prompt) and the skills
// panel (the active, passive and special slot, each trained through the
// prompt or forgotten after a question). It asks for 专精_技能属性 when it
// opens and redraws only when such a message arrives.

#include <array>

#include "social/skills_rules.h"
#include "ui/form.h"

class QFrame;
class QLabel;

namespace qinglan {

class Boxes;
class ItemCatalogue;
class MainWindow;
class PictureBox;
class QuantityPrompter;
class RequestSender;
class ResourcePaths;

struct SkillsContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  RequestSender& sender;
  const Boxes& boxes;
  const ResourcePaths& resources;
  const ItemCatalogue& catalogue;
  SkillsState& state;  // outlives the window
  QuantityPrompter& prompter;
};

class SkillsWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{408, 496};     // 分组框_功法
  static constexpr QPoint kOffset{308, 166};  // from the client's corner
  static constexpr QPoint kPanelAt{11, 74};
  static constexpr int kCloudLevel = 50;

  // Opens on the mastery panel and sends 专精_技能属性.
  SkillsWindow(SkillsContext context, QWidget* owner);

  // 标签_技能属性 with the last skills message.
  void redraw(const JsonDocument& data);
  // 超级按钮_功力 / 超级按钮_法术.
  void showMasteries();
  void showSkills();

 protected:
  void escapePressed() override { close(); }

 private:
  void buildMasteries(QFrame* outer);
  void buildSkills(QFrame* outer);
  void raiseMastery(std::size_t mastery);
  void train(std::size_t slot);
  void forget(std::size_t slot);

  SkillsContext context_;
  QFrame* masteryPanel_ = nullptr;
  QFrame* skillPanel_ = nullptr;
  std::array<QLabel*, kMasteries> masteryLabels_{};
  QLabel* insight_ = nullptr;
  std::array<PictureBox*, kSkillSlots> pictures_{};
  std::array<QLabel*, kSkillSlots> skillLabels_{};
};

}  // namespace qinglan
