#pragma once
// The dialogs on screen: InfoBox as a skinned paper card over the client,
// the platform's message box, a skinned pop-up menu and a text prompt.

#include <QDialog>
#include <QPainterPath>
#include <QPointer>

#include "ui/dialogs.h"

namespace qinglan {

// The skinned message box. Each caption is a button named "按钮_" + index.
class InfoBoxDialog : public QDialog {
  Q_OBJECT
 public:
  InfoBoxDialog(const QString& title, const QString& message, const QStringList& captions, QWidget* parent);
  // The pressed button's index; the last index when closed without one.
  int choice() const { return choice_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPainterPath cardPath() const;

  int choice_;
  QPoint dragFrom_;
};

class QtDialogs final : public Dialogs {
 public:
  // Boxes are centred over this window (the main window); it may be null.
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void redraw() override;
  int messageBox(const QString& title, const QString& message, const QStringList& captions) override;
  SystemAnswer systemMessage(const QString& text, const QString& title, SystemIcon icon,
                             SystemButtons buttons) override;
  int popupMenu(const QStringList& items, const QPoint& globalPos) override;
  std::optional<QString> promptText(const QString& title, const QString& label, const QString& text) override;

 private:
  QWidget* visibleParent() const;

  QPointer<QWidget> parent_;
};

}  // namespace qinglan
