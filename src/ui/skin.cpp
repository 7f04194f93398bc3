#include "ui/skin.h"

#include <QApplication>
#include <QWidget>

namespace qinglan {
namespace {

QString css(palette::Rgb rgb, int alpha = 255) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(rgb.r).arg(rgb.g).arg(rgb.b).arg(alpha);
}

QString buildStyleSheet() {
  using namespace palette;
  QString s;
  s += QStringLiteral("QWidget { color: %1; font-family: \"%2\"; font-size: 14px; }\n")
           .arg(css(kTextLight), kUiFontFamily);
  s += QStringLiteral("QFrame[kitPanel=\"true\"] { background: %1; border: 1px solid %2; border-radius: 6px; }\n")
           .arg(css(kInkSoft, 215), css(kInkMist));
  s += QStringLiteral(
           "QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2);"
           " color: %3; border: 1px solid %4; border-radius: 5px; padding: 3px 12px; }\n"
           "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %5, stop:1 %1);"
           " color: %6; }\n"
           "QPushButton:pressed { background: %2; padding-top: 4px; }\n"
           "QPushButton:focus { border: 2px solid %9; }\n"
           "QPushButton:disabled { background: %7; color: %8; border-color: %7; }\n")
           .arg(css(kJade), css(kJadeDeep), css(kTextLight), css(kGold, 160), css(kJadeLight), css(kTextDark),
                css(kInkMist), css(kPaperDim), css(kGold));
  s += QStringLiteral(
           "QLineEdit, QPlainTextEdit, QTextEdit { background: %1; color: %2; border: 1px solid %3;"
           " border-radius: 4px; padding: 2px 6px; selection-background-color: %4; selection-color: %2; }\n"
           "QLineEdit:focus, QPlainTextEdit:focus { border: 1px solid %5; }\n"
           "QLineEdit[hinted=\"true\"] { color: %6; }\n")
           .arg(css(kPaper), css(kTextDark), css(kPaperDim), css(kJadeLight), css(kJade), css(kInkMist));
  s += QStringLiteral(
           // The box and its tick come from the kit's style (kit_style.h).
           "QCheckBox { spacing: 6px; background: transparent; }\n"
           "QCheckBox:focus { color: %1; }\n")
           .arg(css(kGold));
  s +=
      QStringLiteral(
          "QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 2px 8px; }\n"
          "QComboBox:focus { border: 2px solid %3; }\n"
          "QComboBox::drop-down { border: none; width: 20px; }\n"
          "QComboBox QAbstractItemView { background: %4; color: %5; selection-background-color: %6;"
          " selection-color: %7; border: 1px solid %3; }\n")
          .arg(css(kInkSoft), css(kTextLight), css(kGold, 170), css(kInk), css(kTextLight), css(kJade), css(kTextDark));
  s += QStringLiteral(
           "QScrollBar:vertical { background: %1; width: 12px; margin: 0; border-radius: 6px; }\n"
           "QScrollBar:horizontal { background: %1; height: 12px; margin: 0; border-radius: 6px; }\n"
           "QScrollBar::handle { background: %2; border-radius: 5px; min-height: 24px; min-width: 24px; }\n"
           "QScrollBar::handle:hover { background: %3; }\n"
           "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
           "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
           .arg(css(kInk, 200), css(kJade), css(kJadeLight));
  s += QStringLiteral(
           "QListView, QTableView, QTreeView { background: %1; color: %2; border: 1px solid %3;"
           " border-radius: 4px; gridline-color: %3; selection-background-color: %4; selection-color: %5;"
           " outline: none; }\n"
           "QHeaderView::section { background: %6; color: %7; border: none; border-right: 1px solid %3;"
           " padding: 2px 6px; }\n")
           .arg(css(kInk, 200), css(kTextLight), css(kInkMist), css(kJadeDeep), css(kTextLight), css(kInkSoft),
                css(kGold));
  s += QStringLiteral(
           "QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px; }\n"
           "QMenu::item { padding: 4px 22px; border-radius: 3px; }\n"
           "QMenu::item:selected { background: %4; color: %5; }\n")
           .arg(css(kInk), css(kTextLight), css(kGold, 180), css(kJade), css(kTextDark));
  s += QStringLiteral(
           "QProgressBar { background: %1; color: %2; border: 1px solid %3; border-radius: 5px;"
           " text-align: center; min-height: 20px; }\n"
           "QProgressBar::chunk { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %4, stop:1 %5);"
           " border-radius: 4px; margin: 1px; }\n")
           .arg(css(kInkSoft), css(kTextLight), css(kGold, 170), css(kJade), css(kJadeDeep));
  s += QStringLiteral("QLabel { background: transparent; }\n");
  s += QStringLiteral("QInputDialog { background: %1; border: 1px solid %2; }\n").arg(css(kInk), css(kGold));
  return s;
}

}  // namespace

void installKitFonts(QApplication& app) {
  QFont::insertSubstitutions(QString::fromUtf8(kUiFontFamily),
                             {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                              QStringLiteral("WenQuanYi Micro Hei")});
  QFont::insertSubstitutions(QString::fromUtf8(kTitleFontFamily),
                             {QStringLiteral("Noto Serif CJK"), QStringLiteral("Noto Sans CJK SC")});
  app.setFont(uiFont(14));
}

QFont uiFont(int pixelSize, bool bold) {
  QFont font(QString::fromUtf8(kUiFontFamily));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QFont titleFont(int pixelSize) {
  QFont font(QString::fromUtf8(kTitleFontFamily));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  return font;
}

const QString& skinStyleSheet() {
  static const QString sheet = buildStyleSheet();
  return sheet;
}

void applySkin(QWidget& window) { window.setStyleSheet(skinStyleSheet()); }

void useWholeScaleFactors() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

}  // namespace qinglan
