#pragma once
#include "gui/controls/gui_help_instance.h"

// The program's one help instance, which lives for the whole run.
GuiHelpInstance& QuipsyHelp();
