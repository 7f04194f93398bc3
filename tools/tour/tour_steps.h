#pragma once
// The tour's small steps: waiting without sleeping blind, finding and
// clicking controls by name, saving pictures, and a run folder's settings.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

#include "app/client_app.h"
#include "tour/auto_dialogs.h"
#include "ui/window_registry.h"

namespace qinglan::tour {

// Runs the event loop until the condition holds; false after `ms`.
bool waitFor(const std::function<bool()>& condition, int ms);
// Runs the event loop for `ms` (animations, late paints).
void settle(int ms);

template <typename T = QWidget>
T* control(const QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromUtf8(name));
}

template <typename T = QWidget>
T* windowControl(ClientApp& client, WindowId window, const char* name) {
  QWidget* open = client.windows().find(window);
  return open ? control<T>(*open, name) : nullptr;
}

// The window as it paints itself.
bool save(QWidget& window, const QDir& out, const char* file);
// The screen over the client: windows of their own (the prompt, the
// tooltip) are in the picture too.
bool saveScreen(QWidget& window, const QDir& out, const char* file);
// What is wrong with a placed window: empty when it lies inside the main
// window and covers none of the controls the placement rule keeps clear.
QString placementProblem(QWidget& main, QWidget& window);
// What is wrong with the shown tooltip: empty when it is shown inside the
// main window, off `item` (screen coordinates) and off the buttons the
// placement rule keeps clear.
QString tooltipProblem(ClientApp& client, QWidget& main, const QRect& item);
// A picture's state checked: true when `problem` is empty, else prints it.
bool checked(const char* picture, const QString& problem);
// Reports the step that failed and the boxes asked so far; the exit code.
int fail(const char* step, const AutoDialogs& dialogs);
bool clickOn(ClientApp& client, WindowId window, const char* name);
bool enterTown(ClientApp& client);
// The run directory's settings: every host at the zone, the agreement
// accepted, the account filled in.
void writeRunSettings(const QTemporaryDir& run, const QString& web, const QString& account);

}  // namespace qinglan::tour
