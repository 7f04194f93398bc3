#pragma once
// The sect window "宗门", the sect hall: a scene with the guide's line at
// the bottom. A member sees the menu of six sections (basic data, the
// scripture hall, tasks, trials, salary, territory) and the members' page;
// a player without a sect sees the join form, with the name of the race's
// sect filled in. Promotions, elder challenges, salary, construction and
// tasks are answered here with fixed refusals and send nothing.

#include <QPointer>
#include <QString>
#include <array>
#include <map>
#include <string>

#include "shell/game_screen_actions.h"
#include "shell/scene_window.h"
#include "social/sect_rules.h"

class QFrame;
class QLabel;
class QPushButton;

namespace qinglan {

class Boxes;
class EditBox;
class ItemCatalogue;
class PictureBox;
class RequestSender;
class ResourcePaths;

struct SectContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  RequestSender& sender;
  const Boxes& boxes;
  const ResourcePaths& resources;
  const ItemCatalogue& catalogue;
  std::string sect;  // 宗门 and 种族 of PlayerStatus when the hall opens
  std::string race;
  QString membersPage;  // /index/zongmen?user=<account>
  WebPageFactory webPages;
};

class SectWindow : public SceneWindow {
  Q_OBJECT
 public:
  static constexpr int kCloudLevel = 150;
  static constexpr QPoint kPanelAt{336, 169};

  SectWindow(SectContext context, QWidget* owner);

  // 宗门_数据, the layout of the moment, the scene and the members' page.
  void open();
  // 标签_通用 for 宗门_基础数据.
  void showBasicData(const JsonDocument& data);
  // The section menu's buttons: one panel shown, the guide's line set.
  void showSection(const SectSection& section);

  bool memberLayout() const { return opening_.member; }
  // The title of this window's refusal boxes: the guardian beast's name.
  QString guardianName() const;

 private:
  void showPanel(const SectSection& section);
  void buildGuide();
  void buildMenu();
  void buildJoinForm();
  QFrame* buildPanel(const SectSection& section);
  void buildBasicPanel(QFrame* panel);
  void buildScripturePanel(QFrame* panel);
  void buildTaskPanel(QFrame* panel);
  void buildTrialPanel(QFrame* panel);
  void buildSalaryPanel(QFrame* panel);
  void buildTerritoryPanel(QFrame* panel);
  QPushButton* refusalButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
  void refuse(const SectRefusal& refusal);
  void setGuideLine(const std::string& line);
  void askLearn();
  void askLeave();
  void join();
  void loadAddress();
  QLabel* label(const char* name) const { return labels_.at(name); }

  SectContext context_;
  SectOpening opening_;
  QLabel* guideLine_ = nullptr;
  QFrame* menu_ = nullptr;
  std::map<std::string, QFrame*, std::less<>> panels_;
  std::map<std::string, QLabel*, std::less<>> labels_;
  std::array<PictureBox*, 4> scriptures_{};
  EditBox* sectName_ = nullptr;
  QFrame* joinForm_ = nullptr;
  EditBox* address_ = nullptr;
  QPointer<QWidget> membersView_;
  QPointer<QWidget> territoryView_;
};

}  // namespace qinglan
