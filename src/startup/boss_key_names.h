#pragma once
// Key names of the boss key: the stored name → a Windows virtual-key code at
// start-up, a pressed key's code → the name the settings window writes, and
// the code ↔ X11 keysym mapping the hot key is grabbed with.

#include <cstdint>
#include <string>
#include <string_view>

namespace qinglan {

// The virtual-key code of a stored key name; 0 for an unknown name. Latin
// letters of most names compare without regard to case, the rest exactly,
// in table order (first match wins).
int bossKeyCode(std::string_view name);

// The name the key box shows for a virtual-key code; empty for a key without
// a name.
std::string editorKeyName(int virtualKey);

// The X11 keysym of a virtual-key code, 0 when X11 has none.
std::uint32_t keysymForVirtualKey(int virtualKey);
// The virtual-key code of an X11 keysym, 0 for a key the editor does not know.
int virtualKeyForKeysym(std::uint32_t keysym);

}  // namespace qinglan
