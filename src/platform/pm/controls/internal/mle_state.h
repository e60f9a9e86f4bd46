#pragma once
// The state behind a WC_MLE window and the editing operations its messages,
// keys and pointer share. Not a public interface.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "internal/mle_text.h"
#include "platform/pm/controls/pod_buffer.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_mle.h"

namespace pmcontrols {

// One level of undo: the span [pos, pos + inserted) replaced `removed`.
// Undoing swaps them, so a second undo redoes.
struct MleUndo {
  bool valid = false;
  bool redo = false;
  USHORT kind = 0;  // the message (or WM_CHAR) whose change it is
  LONG pos = 0;
  LONG inserted = 0;
  PodBuffer<char> removed;
};

struct Mle {
  HWND hwnd = 0;
  MleText text;
  LONG anchor = 0;
  LONG cursor = 0;
  LONG limit = MLE_NOLIMIT;
  bool readOnly = false;
  bool changed = false;
  bool wrap = false;
  bool refresh = true;
  bool repaintPending = false;
  bool ignoreTab = false;
  bool border = false;
  bool undoEnabled = true;
  bool overwrite = false;
  bool selecting = false;  // the pointer drags a selection
  LONG tabStop = 0;        // in window units; 0 until the font is known
  bool tabStopSet = false;
  LONG textColour = SYSCLR_WINDOWTEXT;
  LONG backColour = SYSCLR_ENTRYFIELD;
  ULONG ieFormat = MLFIE_CFTEXT;
  char* ieBuffer = nullptr;
  ULONG ieSize = 0;
  ULONG formatFlags = MLFFMTRECT_MATCHWINDOW;
  SIZEL formatSize{0, 0};  // when the rectangle does not follow the window
  LONG firstLine = 0;
  LONG xOffset = 0;
  LONG goalX = -1;  // column kept by up/down moves
  LONG widths[256] = {};
  // Pixel widths of the characters of more than one byte met so far (cell
  // displays count their columns instead).
  std::unordered_map<std::string, LONG> characterWidths;
  LONG lineHeight = 1;
  bool metricsValid = false;
  bool layoutValid = false;  // the lines were laid out with the current metrics
  HWND vscroll = 0;
  HWND hscroll = 0;
  MleUndo undo;
};

Mle* MleOf(HWND hwnd);

// Metrics and layout.
void MleUpdateMetrics(Mle* m);
RECTL MleTextRect(Mle* m);  // the format rectangle in window coordinates
// Lays the whole text out again when the metrics, the tab stops or the wrap
// width changed (edits lay out only the lines they touch).
void MleReformat(Mle* m);
LONG MleVisibleLines(Mle* m);
void MleShowCursor(Mle* m);  // scrolls the cursor into view
void MleChanged(Mle* m);     // redraw (or remember to), scroll bars, cursor moved
// The window system's cursor at the insertion point while the MLE has the
// focus; create: a new one (focus gained, rectangle, font or mode changed).
void MlePlaceCursor(Mle* m, bool create);
void MleLayoutScrollBars(Mle* m);

// Editing. Each returns the bytes affected; the text limit cuts insertions.
LONG MleReplace(Mle* m, LONG pos, LONG remove, const char* s, LONG n, USHORT kind, bool user);
LONG MleReplaceSelection(Mle* m, const char* s, LONG n, USHORT kind, bool user);
void MleSetSelection(Mle* m, LONG anchor, LONG cursor);
LONG MleSelMin(const Mle* m);
LONG MleSelMax(const Mle* m);
bool MleUndoLast(Mle* m);

// The import/export formats: the bytes `text[from, from + n)` take, and the
// conversions into and out of the format.
LONG MleFormatLength(const Mle* m, LONG from, LONG n);
LONG MleExport(Mle* m, IPT* start, ULONG* count);
LONG MleImport(Mle* m, IPT* at, ULONG count);

// Clipboard, and the primary selection (a middle click pastes the text the
// user selected last).
LONG MleCopy(Mle* m);
LONG MleCut(Mle* m, bool user);
LONG MlePaste(Mle* m, bool user);
void MleOfferSelection(Mle* m);  // the user selected text
LONG MlePastePrimaryAt(Mle* m, LONG at);  // a middle click
LONG MleClear(Mle* m, bool user);

BOOL MleSearch(Mle* m, ULONG options, PMLE_SEARCHDATA sd);

void MlePaint(Mle* m);
// Keys and pointer messages: the reply, or nothing for default processing.
std::optional<MRESULT> MleChar(Mle* m, MPARAM mp1, MPARAM mp2);
std::optional<MRESULT> MlePointer(Mle* m, ULONG msg, MPARAM mp1, MPARAM mp2);
void MleScroll(Mle* m, bool vertical, USHORT cmd, SHORT pos);

}  // namespace pmcontrols
