#pragma once
// The main window "青岚录": the frame of the whole client. It draws the
// backdrop and two drifting cloud layers, carries the mailboxes and the
// timers, opens the next screen, and hides to the tray instead of closing
// (without a tray, × offers to quit).
// Every game window is laid inside it.

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <thread>

#include "shell/cloud_drift.h"
#include "shell/screen_opener.h"
#include "ui/window_registry.h"

class QLabel;

namespace qinglan {

class CloudSky;
class CoverWatch;
class ImageButton;
class MailboxBoard;
class PictureBox;
class Random;
class ResourcePaths;
class Ticker;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};

  MainWindow(const ResourcePaths& resources, WindowRegistry& windows, MailboxBoard& board, Random& random,
             NextScreen& next, ScreenOpener& opener);
  ~MainWindow() override;

  // Hide the client: minimised, then invisible with only the tray icon left.
  // Without a tray to come back from, the window stays minimised instead.
  void hideClient();
  // Tray double click and boss key.
  void toggleVisibility();
  // Whether a tray icon can bring the client back; the tray sets it.
  void setTrayAvailable(std::function<bool()> available) { trayAvailable_ = std::move(available); }
  // What × does where no tray can bring the client back: offer to quit.
  void setCloseWithoutTray(std::function<void()> close) { closeWithoutTray_ = std::move(close); }
  // ×: into the tray, or without one the offer to quit (else minimised).
  void closePressed();

  // NextScreen and the load timer at 1 ms; the tick opens the screen.
  void requestScreen(NextScreen next);

  // The backdrop switch: picture, cloud level, the world map closed unless
  // it is the map's own backdrop, and a redraw.
  void switchBackdrop(const QString& name, int cloudLevel, bool animated, bool random);
  void setCloudLevel(int level);
  int cloudLevel() const;
  // Puts both cloud layers back at the left edge.
  void resetClouds();
  CloudLayers clouds() const { return clouds_; }

  // Runs the clouds at 40 ms, or stops them.
  void setCloudsRunning(bool running);

  Ticker& cloudTimer() const { return *cloudTimer_; }
  Ticker& loadTimer() const { return *loadTimer_; }
  Ticker& dungeonCheckTimer() const { return *dungeonCheckTimer_; }
  PictureBox& backdrop() const { return *backdrop_; }
  // The resource path of the picture the last backdrop switch chose.
  const QString& backdropFile() const { return backdropFile_; }
  // Where game windows are laid (as their owner): above the clouds, below
  // the frame and its two buttons.
  QWidget* windowLayer() const { return windowLayer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void buildFrame();
  void loadClouds();
  void cloudStep();
  // Holds the cloud timer while nobody can see the clouds.
  void holdUnseenClouds();
  void followMove();

  const ResourcePaths& resources_;
  WindowRegistry& windows_;
  WindowRegistry::Membership membership_;
  MailboxBoard& board_;
  Random& random_;
  NextScreen& next_;
  ScreenOpener& opener_;
  std::function<bool()> trayAvailable_;
  std::function<void()> closeWithoutTray_;

  PictureBox* backdrop_ = nullptr;
  PictureBox* cloud1_ = nullptr;
  PictureBox* cloud2_ = nullptr;
  CloudSky* sky_ = nullptr;
  QWidget* windowLayer_ = nullptr;
  PictureBox* frame_ = nullptr;
  ImageButton* minimizeButton_ = nullptr;
  ImageButton* closeButton_ = nullptr;
  Ticker* cloudTimer_ = nullptr;
  Ticker* loadTimer_ = nullptr;
  Ticker* dungeonCheckTimer_ = nullptr;
  CloudLayers clouds_;
  QPixmap ground_;
  QString backdropFile_;
  QPoint dragFrom_;
  bool moveBySystem_ = false;  // the compositor moves this drag
  std::unique_ptr<CoverWatch> coverWatch_;
  bool covered_ = false;     // by another program's window, as the window system says
  std::thread cloudLoader_;  // joined before the window goes
};

}  // namespace qinglan
