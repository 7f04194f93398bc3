#pragma once
// One look for every window: ink grounds, jade controls, paper text areas and
// gold titles. Skinned windows carry the kit's style sheet; plain windows
// (the settings window) keep the platform look.

#include <QColor>
#include <QFont>
#include <QString>

#include "ui/palette.h"

class QApplication;
class QWidget;

namespace qinglan {

inline QColor toColor(palette::Rgb rgb, int alpha = 255) { return QColor(rgb.r, rgb.g, rgb.b, alpha); }

// The face every window asks for; it falls back to Noto Sans CJK.
inline constexpr const char* kUiFontFamily = "微软雅黑";
// Titles and large captions.
inline constexpr const char* kTitleFontFamily = "Noto Serif CJK SC";

// Font fallbacks and the application font. Call once, after the application
// object exists.
void installKitFonts(QApplication& app);

// Before the application exists: a HiDPI screen scales the fixed 1024 x 768
// layout by a whole factor (1.5 becomes 2), so the pack's twice-size art
// lands pixel for pixel and nothing is resampled by a fraction.
void useWholeScaleFactors();

QFont uiFont(int pixelSize, bool bold = false);
QFont titleFont(int pixelSize);

// The style sheet of skinned windows and dialogs.
const QString& skinStyleSheet();
void applySkin(QWidget& window);

}  // namespace qinglan
