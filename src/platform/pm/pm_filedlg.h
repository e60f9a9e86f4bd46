#pragma once
// The item identifiers of the standard file dialog (FILEDLG and WinFileDlg
// are in pm_dialogs.h), for scripts and tests that drive it.
#include "platform/pm/pm_types.h"

constexpr USHORT DID_FILE_DIALOG = 256;
constexpr USHORT DID_FILENAME_TXT = 257;
constexpr USHORT DID_FILENAME_ED = 258;
constexpr USHORT DID_DIRECTORY_TXT = 263;
constexpr USHORT DID_DIRECTORY_LB = 264;
constexpr USHORT DID_FILES_TXT = 265;
constexpr USHORT DID_FILES_LB = 266;
constexpr USHORT DID_HELP_PB = 267;
constexpr USHORT DID_CURRENTDIR_TXT = 269;  // ours: the directory being shown
