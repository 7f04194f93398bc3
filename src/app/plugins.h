#pragma once
// The client's plugins as it uses them: the embedded browser and the sounds,
// each loaded from beside the program the first time it is needed, so Qt
// WebEngine and Qt Multimedia (large, slow to load) cost nothing before.

#include <QString>
#include <memory>

#include "shell/game_screen_actions.h"

namespace qinglan {

class SoundPlayer;

// A web page factory that loads the plugin file on its first call; when
// the plugin cannot be loaded it makes no page (nullptr), as without a browser.
WebPageFactory webPagesFromPlugin(const QString& pluginFile);

// A sound player that loads the plugin file on its first sound; without the
// plugin every sound is silent (false), as without an output device.
std::unique_ptr<SoundPlayer> soundsFromPlugin(const QString& pluginFile);

// The file of a plugin: beside the running program (a build tree), else in
// ../lib/qinglan (an installed client).
QString pluginBesideProgram(const char* fileName);

}  // namespace qinglan
