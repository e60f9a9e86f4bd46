#pragma once
// Identifiers of the main window's windows, controls, menu items, commands,
// accelerators and help panels: the one list every other part uses.
#include <cstdint>

namespace quipsy {

// Resources of the program's module.
constexpr uint16_t kMainWindowId = 3000;  // dialog template, menu, accelerator table
constexpr uint16_t kHelpTableId = 1000;
constexpr uint16_t kHelpSubtableNone = 1000;
constexpr uint16_t kHelpSubtableMainWindow = 3000;

// Controls of the main window.
constexpr uint16_t kWriteButton = 1;  // DID_OK: "~Write and exit"
constexpr uint16_t kTagCombo = 3001;
constexpr uint16_t kRandomTagButton = 3002;
constexpr uint16_t kRandomEffectButton = 3003;
constexpr uint16_t kStdoutButton = 3004;
constexpr uint16_t kJhRepButton = 3005;
constexpr uint16_t kHelpButton = 3006;

// Commands.
constexpr uint16_t kCmdWrite = 1;
constexpr uint16_t kMenuFile = 1000;
constexpr uint16_t kCmdOpen = 1001;
constexpr uint16_t kMenuEffects = 1100;
constexpr uint16_t kMenuHelp = 1900;
constexpr uint16_t kCmdHelpContents = 1901;
constexpr uint16_t kCmdUsingHelp = 1902;
constexpr uint16_t kCmdProductInformation = 1903;
constexpr uint16_t kCmdRandomTag = 3002;
constexpr uint16_t kCmdRandomEffect = 3003;

// Window id of the "Too many JH?.REP files" box.
constexpr uint16_t kTooManyRepFilesBoxId = 1002;

// Help panels shown directly.
constexpr uint16_t kPanelUsingHelp = 0;
constexpr uint16_t kPanelProductInformation = 1000;
constexpr uint16_t kPanelCommandLine = 1001;
constexpr uint16_t kPanelKeys = 1002;

}  // namespace quipsy
