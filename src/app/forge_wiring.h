#pragma once
// The forge in the running client: the town's 图片框_百宝仙 opens it, the
// mailbox 标签_背包解析 redraws its treasure list while it is open, and a
// 强化 result in the feed plays its light effect.

class QWidget;

namespace qinglan {

class ClientApp;
class ForgeWindow;

class ForgeWiring {
 public:
  // Fills the town's forge door, the forge's bag view and the feed's light.
  explicit ForgeWiring(ClientApp& app);
  ForgeWiring(const ForgeWiring&) = delete;
  ForgeWiring& operator=(const ForgeWiring&) = delete;

  // Opens the forge owned by the given window (the game screen); a forge
  // already open gives way first.
  void openForge(QWidget* owner);
  // The open forge, or null.
  ForgeWindow* forgeWindow() const;

 private:
  ClientApp& app_;
};

}  // namespace qinglan
