#pragma once

// Makes descriptors 0, 1 and 2 open: each one that is closed is opened on
// /dev/null, read-only. So no file, terminal or socket the program opens
// later can land on a standard descriptor (the tagline would go into it, or
// the terminal be taken for standard output), and a write to a standard
// stream that was closed fails (EBADF) as a write error. Runs before the
// static initialisers, through the executable's pre-initialisation array.
void OpenStandardDescriptors();
