#pragma once

namespace quipsy {
// The program's resources register themselves in the executable's resource
// module at static initialisation. Calling this from the program keeps the
// linker from dropping them; it returns whether every registration took.
bool QuipsyResourcesRegistered();
}  // namespace quipsy
