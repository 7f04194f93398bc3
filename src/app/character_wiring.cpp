#include "app/character_wiring.h"

#include "account/character_creation_window.h"
#include "account/character_sheet_window.h"
#include "account/reincarnation_window.h"
#include "app/client_state.h"
#include "items/item_hover.h"
#include "shell/main_window.h"
#include "startup/http_access.h"
#include "ui/mailbox_board.h"
#include "ui/qt_ui_side.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

template <typename Window>
Window* openWindow(WindowRegistry& windows, WindowId id) {
  return qobject_cast<Window*>(windows.find(id));
}

}  // namespace

CharacterWiring::CharacterWiring(Services services) : services_(std::move(services)) {
  services_.hooks.openCharacterCreation = [this] { openCharacterCreation(); };
  services_.hooks.startCatalogueDownload = [this] { startCatalogueDownload(); };
  // The router passes the answer on only while the window is open.
  services_.uiSide.setDirectHandler(MessageKind::CreateCharacter, [this](const std::string& data) {
    if (CharacterCreationWindow* window = creationWindow()) window->answer(data);
  });
  services_.mailboxes.setHandler(Mailbox::CharacterSheet, [this] {
    if (CharacterSheetWindow* window = sheetWindow()) window->fill(services_.state.inbound.characterSheet.document());
  });
}

CharacterCreationWindow* CharacterWiring::creationWindow() const {
  return openWindow<CharacterCreationWindow>(services_.windows, WindowId::CharacterCreation);
}

CharacterSheetWindow* CharacterWiring::sheetWindow() const {
  return openWindow<CharacterSheetWindow>(services_.windows, WindowId::CharacterSheet);
}

void CharacterWiring::openCharacterCreation() {
  if (CharacterCreationWindow* open = creationWindow()) {
    open->placeOnClient();
    return;
  }
  MainWindow& main = services_.mainWindow;
  auto* window =
      new CharacterCreationWindow(main.windowLayer(), &services_.windows, services_.resources, services_.sender,
                                  services_.boxes, [&main] { main.requestScreen(NextScreen::GameScreen); });
  window->show();
}

void CharacterWiring::toggleCharacterSheet(QWidget* gameScreen) {
  CharacterSheetWindow* open = sheetWindow();
  switch (avatarClickAction(open ? open->state() : SheetState::Closed)) {
    case AvatarClick::OpenSheet: {
      ClientState& state = services_.state;
      const SheetServices& services = services_.items;
      QWidget* owner = gameScreen ? gameScreen : services_.mainWindow.windowLayer();
      auto* window = new CharacterSheetWindow(owner, &services_.windows, services, state.equipment);
      window->show();
      window->setFocus();
      return;
    }
    case AvatarClick::CloseSheet: open->close(); return;
    case AvatarClick::Nothing: return;
  }
}

ReincarnationWindow& CharacterWiring::openReincarnation() {
  if (auto* open = openWindow<ReincarnationWindow>(services_.windows, WindowId::Reincarnation)) {
    open->placeOnClient();
    return *open;
  }
  auto* window = new ReincarnationWindow(services_.mainWindow.windowLayer(), &services_.windows);
  window->show();
  return *window;
}

void CharacterWiring::startCatalogueDownload() {
  ClientState& state = services_.state;
  if (state.catalogueRequested) return;  // once per run
  state.catalogueRequested = true;
  qinglan::startCatalogueDownload([](const std::string& url) { return webGet(url, {.maxBytes = kWebCatalogueBytes}); },
                                  state.service.itemDataHost, state.catalogue, services_.workers);
}

}  // namespace qinglan
