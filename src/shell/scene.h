#pragma once
// The protocol of the full-screen feature windows (shop, town, sect, world
// map …) towards the game screen: the message area hides while a scene is
// open, the function bar hides when the scene takes the screen, and closing
// the scene brings back the chat room, the function bar and an ordinary
// backdrop.

#include <QString>

class QWidget;

namespace qinglan {

class GameScreen;
class MainWindow;
class WindowRegistry;

// The open game screen, if any.
GameScreen* openGameScreen(const WindowRegistry& windows);

// What a feature window opens over: the game screen when it is open, so the
// window closes as the screen changes scene, else its opener, else the main
// window's layer.
QWidget* sceneOwner(const WindowRegistry& windows, QWidget* opener, MainWindow& main);

// Hides the chat room and both message lists, and closes the windows laid
// over them (a scene window is opening).
void hideMessageArea(WindowRegistry& windows);

// A scene window opening: its backdrop and cloud level, the windows over
// the message area closed, the message area and the game screen's function
// bar hidden.
void enterScene(WindowRegistry& windows, MainWindow& main, const QString& backdrop, int cloudLevel);

// Whether a scene window other than `closing` is open.
bool otherSceneOpen(const WindowRegistry& windows, const QWidget* closing);

// A scene window closing: the chat room shown (the lists hidden), the
// function bar shown, and one of the ordinary backdrops at full clouds;
// nothing while another scene stays open beneath (a trade from the shop).
void closeScene(const WindowRegistry& windows, MainWindow& main, const QWidget* closing = nullptr);

}  // namespace qinglan
