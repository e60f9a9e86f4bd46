#include "mainwin/quipsy_help.h"

GuiHelpInstance& QuipsyHelp() {
  // Made on first use rather than during static initialisation, so the
  // framework it stands on is always set up first; destroyed at exit.
  static GuiHelpInstance instance;
  return instance;
}
