/*
 * Checks a terminal type by loading its terminfo entry for a moment; the lookups read whichever
 * entry is current, so newterm must come first.
 */
#include "internal/tty_terminfo.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace tty {

bool TerminalTypeUsable(const char* term, int fd) {
  if (term == nullptr || *term == '\0') return false;
  TERMINAL* previous = cur_term;
  int error = 0;
  // Given an error pointer, setupterm returns on failure instead of ending the program.
  if (setupterm(term, fd, &error) != OK) {
    set_curterm(previous);
    return false;
  }
  char* address = tigetstr(const_cast<char*>("cup"));
  bool usable = address != nullptr && address != reinterpret_cast<char*>(-1) &&
                tigetflag(const_cast<char*>("hc")) <= 0;
  // Swapped back before the delete, so cur_term is not left on freed memory.
  TERMINAL* loaded = set_curterm(previous);
  del_curterm(loaded);
  return usable;
}

std::string TerminalString(const char* capability) {
  char* value = tigetstr(const_cast<char*>(capability));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

bool TerminalFlag(const char* capability) { return tigetflag(const_cast<char*>(capability)) > 0; }

int TerminalNumber(const char* capability) {
  int value = tigetnum(const_cast<char*>(capability));
  // Folds tigetnum's -2 (not a numeric capability) into -1 (absent).
  return value < 0 ? -1 : value;
}

}  // namespace tty
