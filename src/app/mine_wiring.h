#pragma once
// The spirit-stone mine in the running client: the town's foreman opens it
// (on the mine's day; the town decides).

class QWidget;

namespace qinglan {

class ClientApp;
class MineWindow;

class MineWiring {
 public:
  // Fills the town's mine door.
  explicit MineWiring(ClientApp& app);
  MineWiring(const MineWiring&) = delete;
  MineWiring& operator=(const MineWiring&) = delete;

  void openMine(QWidget* owner);
  MineWindow* mineWindow() const;

 private:
  ClientApp& app_;
};

}  // namespace qinglan
