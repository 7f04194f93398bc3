#pragma once
// When an item view shows its tooltip: compose the text on entering a cell,
// show it after 500 ms at the pointer, hide it on leaving. Each window owns
// its timer; all windows share one tooltip window and one pending text.

#include <string>
#include <string_view>

namespace qinglan {

// The window's 时钟_进入计时.
class HoverTimer {
 public:
  virtual ~HoverTimer() = default;
  virtual void start(int periodMs) = 0;
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
};

// The shared tooltip window (title "提示框", label 标签_提示内容).
class TooltipSurface {
 public:
  virtual ~TooltipSurface() = default;
  virtual bool exists() const = 0;
  virtual void setText(const std::string& text) = 0;
  virtual void move(int x, int y) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool isShown() const = 0;
};

// The tooltip text waiting to be shown; one for the whole client.
struct PendingTooltip {
  std::string text;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class HoverProtocol {
 public:
  static constexpr int kDelayMs = 500;
  static constexpr int kOffsetX = 10;
  static constexpr int kOffsetY = -40;

  HoverProtocol(HoverTimer& timer, TooltipSurface& tooltip, PendingTooltip& pending)
      : timer_(timer), tooltip_(tooltip), pending_(pending) {}

  // The pointer entered a cell or slot holding `itemId`; `tooltipText` is
  // composed now and does not follow later changes.
  void enter(std::string tooltipText, std::string_view itemId);
  // The window's timer fired; `pointer` is the pointer's screen position.
  void timerFired(ScreenPoint pointer);
  void leave();

 private:
  HoverTimer& timer_;
  TooltipSurface& tooltip_;
  PendingTooltip& pending_;
};

}  // namespace qinglan
