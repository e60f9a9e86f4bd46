#pragma once
// The window system's API under its own names: include this one header.
#include "platform/pm/pm_cursor.h"
#include "platform/pm/pm_dialogs.h"
#include "platform/pm/pm_drag.h"
#include "platform/pm/pm_gpi.h"
#include "platform/pm/pm_help.h"
#include "platform/pm/pm_keys.h"
#include "platform/pm/pm_menus.h"
#include "platform/pm/pm_messages.h"
#include "platform/pm/pm_styles.h"
#include "platform/pm/pm_types.h"
#include "platform/pm/pm_win.h"
