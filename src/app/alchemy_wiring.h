#pragma once
// The alchemy room in the running client: opened through openAlchemy (the
// residence's door), redrawn by every 灵石_背包 while it is open.

class QWidget;

namespace qinglan {

class AlchemyWindow;
class ClientApp;

class AlchemyWiring {
 public:
  explicit AlchemyWiring(ClientApp& app);
  AlchemyWiring(const AlchemyWiring&) = delete;
  AlchemyWiring& operator=(const AlchemyWiring&) = delete;

  // Opens the room over the game screen (the owner when there is none); a
  // room already open gives way first.
  void openAlchemy(QWidget* owner);
  AlchemyWindow* alchemyWindow() const;

 private:
  ClientApp& app_;
};

}  // namespace qinglan
