#include "internal/main_dialog.h"

namespace quipsy {
namespace {

// FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINBUTTON | FCF_TASKLIST
const FRAMECDATA kFrameData = {sizeof(FRAMECDATA), 0x00000817, 0, 0};

const DLGPRESPARAM kComboFont[] = {DLGPRESPARAM_STRING(PP_FONTNAMESIZE, "10.System Monospaced")};

// Positions and sizes in dialog units from the parent's lower-left corner.
// The combo box's rectangle includes its drop-down list: the entry field is
// at the top (y + cy = 45) and the list opens below it.
const DLGTITEM kItems[] = {
    {WC_FRAME, 3000, "Quipsy", 17, 94, 400, 62, 0x14000A30, &kFrameData, sizeof kFrameData, nullptr, 0, 1},
    {"FormClient", FID_CLIENT, "(Client area)", 15, 75, 0, 0, 0x80000001, nullptr, 0, nullptr, 0, 7},
    {WC_COMBOBOX, 3001, "", 12, -115, 380, 160, 0x8003000A, nullptr, 0, kComboFont, 1, 0},
    {WC_BUTTON, 3002, "Random ~Tag", 12, 12, 71, 14, 0x80020000, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3003, "~Random Effect", 90, 12, 71, 14, 0x80020000, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 1, "~Write and exit", 170, 12, 69, 14, 0x80020400, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3004, "To ~stdout", 250, 19, 60, 10, 0x80020004, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3005, "To ~JH?.REP", 250, 7, 62, 10, 0x80020004, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3006, "~Help", 320, 12, 40, 14, 0x80020900, nullptr, 0, nullptr, 0, 0},
};

}  // namespace

// No item has the initial focus.
const DLGTEMPLATE kMainDialog = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kItems,
                                 sizeof kItems / sizeof kItems[0]};

}  // namespace quipsy
