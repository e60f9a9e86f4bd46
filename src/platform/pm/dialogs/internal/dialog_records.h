#pragma once
// A dialog template read into plain records: checked for consistency (sizes,
// child counts, texts, control data and presentation parameters), with each
// item's parent resolved and its presentation parameters packed the way
// WinCreateWindow takes them. Creating the windows works from these records
// only, never from the template's raw fields.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/pm/pm.h"

namespace pmdialogs {

struct DialogItemRecord {
  PCSZ className = nullptr;
  USHORT id = 0;
  std::string text;  // in the run's code page
  LONG x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  ULONG style = 0;
  const void* ctlData = nullptr;
  ULONG cbCtlData = 0;
  std::vector<BYTE> presParams;  // a PRESPARAMS block, empty for none
  int parent = -1;               // index of the parent record, -1 for the dialog window
};

struct DialogRecords {
  USHORT codepage = 850;
  int focusItem = -1;  // record index, -1 for none
  std::vector<DialogItemRecord> items;
};

enum class TemplateError {
  kNone,
  kTooSmall,        // fewer bytes than a template record
  kNoItems,         // no items, or a null item list
  kBadChildCounts,  // the child counts do not make one tree of cItems items
  kBadClass,        // an item without a class name
  kBadControlData,  // control data with a size but no bytes
  kBadPresParams,   // presentation parameters with a count but no records
  kNoMemory,
};

// Reads size bytes at data as a DLGTEMPLATE. Never throws.
TemplateError ReadDialogTemplate(const void* data, size_t size, DialogRecords* out);

}  // namespace pmdialogs
