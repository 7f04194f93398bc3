#pragma once
// Paths built from text that came from outside (a server's item ID, a
// place's name): the text may only ever name one file inside the folder
// the program chose.

#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

// True for one plain file-name segment: not empty, not "." or "..", no
// "/" or "\" (so no absolute path and no walking up), no control character.
bool isPlainFileName(std::string_view name);

// folder + "/" + name + extension when the name is plain; nothing otherwise.
std::optional<std::string> fileInFolder(std::string_view folder, std::string_view name,
                                        std::string_view extension = {});

}  // namespace qinglan
