#pragma once
// The character windows wired into the client: the creation window the load
// timer opens and its 新建角色 answer, the sheet window with its 人物属性
// mailbox, the reincarnation window, and the item catalogue download.

#include <memory>
#include "app/client_hooks.h"
#include "items/item_view_services.h"

class QWidget;

namespace qinglan {

class Boxes;
class CharacterCreationWindow;
class CharacterSheetWindow;
class ClientState;
class MailboxBoard;
class MainWindow;
class QtUiSide;
class ReincarnationWindow;
class RequestSender;
class ResourcePaths;
class WindowRegistry;
class WorkerTally;

class CharacterWiring {
 public:
  // Fills the client's hooks for character creation and the catalogue
  // download, the 新建角色 handler and the 标签_人物属性 mailbox.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MailboxBoard& mailboxes;
    QtUiSide& uiSide;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    const ResourcePaths& resources;
    ItemViewServices items;
    ClientHooks& hooks;  // creation and the catalogue download are filled here
    std::shared_ptr<WorkerTally> workers;
  };

  explicit CharacterWiring(Services services);
  CharacterWiring(const CharacterWiring&) = delete;
  CharacterWiring& operator=(const CharacterWiring&) = delete;

  // The game screen's avatar: opens the sheet over the game screen when it
  // is closed, closes it once filled, and does nothing while it loads.
  void toggleCharacterSheet(QWidget* gameScreen);
  // No flow of the client opens this window; it is here for one that will.
  ReincarnationWindow& openReincarnation();

  // The open windows, or null.
  CharacterCreationWindow* creationWindow() const;
  CharacterSheetWindow* sheetWindow() const;

 private:
  void openCharacterCreation();
  void startCatalogueDownload();

  Services services_;
};

}  // namespace qinglan
