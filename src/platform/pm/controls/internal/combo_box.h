#pragma once
// WC_COMBOBOX: an entry field joined to a list. The combo answers the EM_*
// and LM_* messages itself by handing them to its parts, and its window text
// is its entry field's text.
#include "platform/pm/pm.h"

// The identifiers of the combo box's parts.
constexpr USHORT CBID_LIST = 0x029A;
constexpr USHORT CBID_EDIT = 0x029B;
