#pragma once
// The bag as the server last sent it, the request that asks for it, and
// the item views that redraw from each answer.
//
// Every 灵石_背包 runs the mailbox 标签_背包解析, which redraws the views
// in a fixed order: the bag window, the forge's treasure list, the trade
// window's bag list, the alchemy room's bag list. Each window's folder
// registers its view's redraw once; a redraw finds its own window and does
// nothing while that window is closed.

#include <array>
#include <functional>
#include <string_view>

namespace qinglan {

class RequestSender;

// The latest 灵石_背包: the spirit-stone count and the bag (the JSON text of
// a slot container). Both empty before the first message. Views read it
// during the redraw only.
struct BagSnapshot {
  std::string_view stones;  // 灵石
  std::string_view bag;     // 背包
};

// Sends 灵石_背包: opening an item view, the forge's light ending, and the
// feed's results of using, selling and opening ask for the bag this way.
bool requestBag(RequestSender& sender);

// The views in the order they are redrawn.
enum class BagView { Bag, Forge, Trade, Alchemy };
inline constexpr std::size_t kBagViewCount = 4;

class BagViews {
 public:
  using Redraw = std::function<void(const BagSnapshot&)>;

  // A view's redraw; a later registration replaces the earlier one.
  void set(BagView view, Redraw redraw) { redraws_[static_cast<std::size_t>(view)] = std::move(redraw); }
  bool has(BagView view) const { return static_cast<bool>(redraws_[static_cast<std::size_t>(view)]); }
  // The mailbox: every registered view, in order.
  void redraw(const BagSnapshot& snapshot) const {
    for (const Redraw& redraw : redraws_)
      if (redraw) redraw(snapshot);
  }

 private:
  std::array<Redraw, kBagViewCount> redraws_;
};

}  // namespace qinglan
