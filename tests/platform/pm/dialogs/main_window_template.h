#pragma once
// The items of the main window's dialog template, for tests of the dialog
// manager. The client's class is "TestFormClient": each test program
// registers it with the procedure it needs.
#include "platform/pm/pm.h"

inline constexpr char kTestClientClass[] = "TestFormClient";

inline const FRAMECDATA kMainFrameData = {sizeof(FRAMECDATA), 0x00000817, 0, 0};
inline const DLGPRESPARAM kMainComboFont[] = {DLGPRESPARAM_STRING(PP_FONTNAMESIZE, "10.System Monospaced")};
inline const DLGTITEM kMainWindowItems[] = {
    {WC_FRAME, 3000, "Quipsy", 17, 94, 400, 62, 0x14000A30, &kMainFrameData, sizeof kMainFrameData, nullptr, 0, 1},
    {kTestClientClass, FID_CLIENT, "(Client area)", 15, 75, 0, 0, 0x80000001, nullptr, 0, nullptr, 0, 7},
    {WC_COMBOBOX, 3001, "", 12, -115, 380, 160, 0x8003000A, nullptr, 0, kMainComboFont, 1, 0},
    {WC_BUTTON, 3002, "Random ~Tag", 12, 12, 71, 14, 0x80020000, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3003, "~Random Effect", 90, 12, 71, 14, 0x80020000, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 1, "~Write and exit", 170, 12, 69, 14, 0x80020400, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3004, "To ~stdout", 250, 19, 60, 10, 0x80020004, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3005, "To ~JH?.REP", 250, 7, 62, 10, 0x80020004, nullptr, 0, nullptr, 0, 0},
    {WC_BUTTON, 3006, "~Help", 320, 12, 40, 14, 0x80020900, nullptr, 0, nullptr, 0, 0},
};
inline const DLGTEMPLATE kMainWindowTemplate = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kMainWindowItems,
                                                sizeof kMainWindowItems / sizeof kMainWindowItems[0]};
