#pragma once
// The hover protocol on screen: each item window's 时钟_进入计时 and the one
// tooltip window "提示框" that every item view shares.

#include <QPoint>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>

#include "items/hover_protocol.h"

class QObject;

namespace qinglan {

class ItemCatalogue;
struct ItemRecord;
class Ticker;
class TooltipWindow;
class WindowRegistry;

// A window's Ticker as the protocol's timer.
class TickerHoverTimer final : public HoverTimer {
 public:
  explicit TickerHoverTimer(Ticker& ticker) : ticker_(ticker) {}
  void start(int periodMs) override;
  void stop() override;
  bool isRunning() const override;

 private:
  Ticker& ticker_;
};

// The client's one tooltip window. It exists once loaded (the game screen
// loads it when it opens) and is never closed with a window; until then
// the protocol shows nothing.
class SharedTooltip final : public TooltipSurface {
 public:
  explicit SharedTooltip(WindowRegistry* registry) : registry_(registry) {}
  ~SharedTooltip() override;
  SharedTooltip(const SharedTooltip&) = delete;
  SharedTooltip& operator=(const SharedTooltip&) = delete;

  // Creates the window hidden, unless it is there already.
  TooltipWindow& load();
  // Null until loaded.
  TooltipWindow* window() const;

  bool exists() const override;
  // Lines end in CR LF in the composed text; the label breaks at each.
  void setText(const std::string& text) override;
  void move(int x, int y) override;
  void show() override;
  void hide() override;
  bool isShown() const override;

 private:
  WindowRegistry* registry_;
  QPointer<TooltipWindow> window_;
};

// One window's side of the protocol: its timer (a child of the window, found
// by the name 时钟_进入计时), stopped at creation, and the shared tooltip,
// hidden when the window closes.
class ItemHover {
 public:
  using PointerSource = std::function<QPoint()>;

  // The pointer's screen position is read when the timer fires; by default
  // from the cursor.
  ItemHover(QObject* window, TooltipSurface& tooltip, PendingTooltip& pending, PointerSource pointer = {});
  ItemHover(const ItemHover&) = delete;
  ItemHover& operator=(const ItemHover&) = delete;

  void enter(std::string tooltipText, std::string_view itemId) { protocol_.enter(std::move(tooltipText), itemId); }
  // The pointer rests on a list view's record: its list tooltip, after the
  // wait. No record, or an empty place, shows nothing.
  void enterRecord(const ItemRecord* record, const ItemCatalogue& catalogue);
  void leave() { protocol_.leave(); }
  Ticker& timer() const { return *ticker_; }

 private:
  Ticker* ticker_;
  TickerHoverTimer timer_;
  HoverProtocol protocol_;
  PointerSource pointer_;
};

}  // namespace qinglan
