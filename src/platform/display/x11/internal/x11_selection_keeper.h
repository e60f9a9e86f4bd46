#pragma once
// Text that stays on the CLIPBOARD and PRIMARY selections after the program
// has ended, as xclip keeps it: a background process with a connection of
// its own owns both and answers paste requests until other clients own both
// of them, or the server goes away.
#include <string>
#include <string_view>

namespace x11 {

// Starts the keeper for the named display. True once it owns both
// selections; false when it could not be started or could not take them.
bool KeepSelections(const std::string& display_name, std::string_view utf8);

}  // namespace x11
