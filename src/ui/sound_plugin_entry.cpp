// The entry point of the sound plugin: the client loads this library (and
// with it Qt Multimedia and GStreamer) only when it first plays a sound.

#include "ui/plugins.h"
#include "ui/sound_player.h"

extern "C" qinglan::SoundPlayer* qinglanMakeSoundPlayer() { return new qinglan::QtSoundPlayer(); }
