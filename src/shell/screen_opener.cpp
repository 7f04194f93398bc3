#include "shell/screen_opener.h"

namespace qinglan {

void openScreen(ScreenOpener& opener, NextScreen next) {
  switch (next) {
    case NextScreen::GameScreen: opener.openGameScreen(); return;
    case NextScreen::CharacterCreation: opener.openCharacterCreation(); return;
    case NextScreen::Login: opener.openLogin(); return;
    case NextScreen::None: return;
  }
}

}  // namespace qinglan
