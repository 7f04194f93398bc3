#pragma once
// What the client's two plugins export, and their file names beside the
// program. Qt WebEngine (the embedded browser) and Qt Multimedia (sounds)
// are large: the client loads each only when it first needs it.

#include <QRect>
#include <QString>

class QWidget;

namespace qinglan {

class SoundPlayer;

// The embedded browser: qinglan::openWebPage.
inline constexpr const char* kWebPagePlugin = "libqinglan_web_pages.so";
inline constexpr const char* kWebPageEntry = "qinglanOpenWebPage";
using WebPageEntry = QWidget* (*)(QWidget* parent, const QString& name, const QRect& geometry, const QString& address);

// Sounds: a new QtSoundPlayer, which the caller owns.
inline constexpr const char* kSoundPlugin = "libqinglan_sounds.so";
inline constexpr const char* kSoundEntry = "qinglanMakeSoundPlayer";
using SoundEntry = SoundPlayer* (*)();

}  // namespace qinglan
