#pragma once
// The character windows wired into the client: the creation window the load
// timer opens and its 新建角色 answer, the sheet window with its 人物属性
// mailbox, the reincarnation window, and the item catalogue download.

class QWidget;

namespace qinglan {

class CharacterCreationWindow;
class CharacterSheetWindow;
class ClientApp;
class ReincarnationWindow;

class CharacterWiring {
 public:
  // Fills the client's hooks for character creation and the catalogue
  // download, the 新建角色 handler and the 标签_人物属性 mailbox.
  explicit CharacterWiring(ClientApp& app);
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

  ClientApp& app_;
};

}  // namespace qinglan
