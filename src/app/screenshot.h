#pragma once
// A picture of the running client for anyone checking the look: the whole
// screen where the platform can grab it (X11), else the main window.

#include <QString>

class QWidget;

namespace qinglan {

// After a moment for the first frames, saves the picture as PNG and ends
// the program (exit code 1 when the file could not be written).
void scheduleScreenshot(QWidget& mainWindow, const QString& file, int delayMs = 1500);

}  // namespace qinglan
