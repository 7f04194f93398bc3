#pragma once
// The embedded browser as the client gets it: from its plugin beside the
// program, loaded the first time a page is shown, so Qt WebEngine (large
// and slow to load) costs nothing before the game screen.

#include <QString>

#include "shell/game_screen_actions.h"

namespace qinglan {

// A factory that loads the plugin file on its first call; when the plugin
// cannot be loaded it makes no page (nullptr), as without a browser.
WebPageFactory webPagesFromPlugin(const QString& pluginFile);

}  // namespace qinglan
