/*
 * Turns the window messages a test causes into a list that can be checked against a hand-written
 * table. Messages reach Record from a class procedure or from WatchedProc; Record drops the kinds
 * the test did not ask for and marks a message as posted if it is the one Dispatch is handing out.
 * The procedures have no object of their own, so they find the recorder through the pointer behind
 * Active(), and a recorder must exist while they run. A test picks its kinds first, since All and
 * Only empty the log, then causes messages, dispatches the queue and passes messages() to
 * ExpectSequence.
 */
#pragma once
// Message sequences as data. A MessageRecorder logs what a set of windows
// receive, through their class procedure (Record) or by subclassing them
// (Watch); ExpectSequence compares the log with a table of expected
// messages and, on a mismatch, names the table, the first step that
// differs, and prints both sequences with the messages by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <source_location>
#include <span>
#include <string>
#include <vector>

#include "platform/pm/pm.h"

// How a step of a table may differ from what was recorded.
enum MessageMatch : ULONG {
  // With no bit set both parameters must match, while a sent and a posted message are equally
  // accepted.
  kExact = 0,
  // Read by ExpectSequence when a step fails to match; Matches itself does not look at this bit.
  kOptional = 1 << 0,  // may be missing
  kIgnoreMp1 = 1 << 1,
  kIgnoreMp2 = 1 << 2,
  // The two bits together, 2 | 4 = 6, so the checks for the single bits in Matches and Describe
  // cover it without a case of its own.
  kIgnoreParams = kIgnoreMp1 | kIgnoreMp2,
  // A step with both kSent and kPosted can match nothing: Matches turns down posted messages for
  // the first and sent ones for the second.
  kSent = 1 << 3,    // must not have come through the queue
  kPosted = 1 << 4,  // must have come through the queue
};

// One log entry. The parameters are kept as plain numbers, so for a message that carries a pointer
// the log holds the address and not what was there when the message arrived.
struct RecordedMessage {
  HWND hwnd;
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
  bool posted = false;  // dispatched by MessageRecorder::Dispatch from the queue
  // Leaves out posted: two entries that differ only in how they arrived compare equal. To tell
  // them apart, use a table step with kSent or kPosted.
  bool operator==(const RecordedMessage& o) const {
    return hwnd == o.hwnd && msg == o.msg && mp1 == o.mp1 && mp2 == o.mp2;
  }
};

// One row of a table. The flags stand before the parameters, unlike the order in RecordedMessage,
// so a row that ignores both parameters can end early, as in {0, WM_PAINT, kIgnoreParams}.
struct ExpectedMessage {
  HWND hwnd;  // 0: any window
  ULONG msg;
  ULONG flags;  // MessageMatch bits
  ULONG mp1 = 0;
  ULONG mp2 = 0;
};

// The name of a window-system message, or 0 for one it does not know.
inline const char* MessageName(ULONG msg) {
  struct Name {
    ULONG msg;
    const char* name;
  };
  // Built on the first call and kept. A message missing here still compares correctly in
  // ExpectSequence; only its text in a report falls back to a number.
  static const Name names[] = {
      {WM_NULL, "WM_NULL"},
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_ENABLE, "WM_ENABLE"},
      {WM_SHOW, "WM_SHOW"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_ADJUSTWINDOWPOS, "WM_ADJUSTWINDOWPOS"},
      {WM_CALCVALIDRECTS, "WM_CALCVALIDRECTS"},
      {WM_SETWINDOWPARAMS, "WM_SETWINDOWPARAMS"},
      {WM_QUERYWINDOWPARAMS, "WM_QUERYWINDOWPARAMS"},
      {WM_HITTEST, "WM_HITTEST"},
      {WM_ACTIVATE, "WM_ACTIVATE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_SETSELECTION, "WM_SETSELECTION"},
      {WM_PPAINT, "WM_PPAINT"},
      {WM_PSETFOCUS, "WM_PSETFOCUS"},
      {WM_PSYSCOLORCHANGE, "WM_PSYSCOLORCHANGE"},
      {WM_PSIZE, "WM_PSIZE"},
      {WM_PACTIVATE, "WM_PACTIVATE"},
      {WM_PCONTROL, "WM_PCONTROL"},
      {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {WM_HELP, "WM_HELP"},
      {WM_PAINT, "WM_PAINT"},
      {WM_TIMER, "WM_TIMER"},
      {WM_SEM1, "WM_SEM1"},
      {WM_SEM2, "WM_SEM2"},
      {WM_SEM3, "WM_SEM3"},
      {WM_SEM4, "WM_SEM4"},
      {WM_CLOSE, "WM_CLOSE"},
      {WM_QUIT, "WM_QUIT"},
      {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"},
      {WM_SYSVALUECHANGED, "WM_SYSVALUECHANGED"},
      {WM_APPTERMINATENOTIFY, "WM_APPTERMINATENOTIFY"},
      {WM_PRESPARAMCHANGED, "WM_PRESPARAMCHANGED"},
      {WM_CONTROL, "WM_CONTROL"},
      {WM_VSCROLL, "WM_VSCROLL"},
      {WM_HSCROLL, "WM_HSCROLL"},
      {WM_INITMENU, "WM_INITMENU"},
      {WM_MENUSELECT, "WM_MENUSELECT"},
      {WM_MENUEND, "WM_MENUEND"},
      {WM_DRAWITEM, "WM_DRAWITEM"},
      {WM_MEASUREITEM, "WM_MEASUREITEM"},
      {WM_CONTROLPOINTER, "WM_CONTROLPOINTER"},
      {WM_QUERYDLGCODE, "WM_QUERYDLGCODE"},
      {WM_INITDLG, "WM_INITDLG"},
      {WM_SUBSTITUTESTRING, "WM_SUBSTITUTESTRING"},
      {WM_MATCHMNEMONIC, "WM_MATCHMNEMONIC"},
      {WM_SAVEAPPLICATION, "WM_SAVEAPPLICATION"},
      {WM_FLASHWINDOW, "WM_FLASHWINDOW"},
      {WM_FORMATFRAME, "WM_FORMATFRAME"},
      {WM_UPDATEFRAME, "WM_UPDATEFRAME"},
      {WM_FOCUSCHANGE, "WM_FOCUSCHANGE"},
      {WM_SETBORDERSIZE, "WM_SETBORDERSIZE"},
      {WM_TRACKFRAME, "WM_TRACKFRAME"},
      {WM_MINMAXFRAME, "WM_MINMAXFRAME"},
      {WM_SETICON, "WM_SETICON"},
      {WM_QUERYICON, "WM_QUERYICON"},
      {WM_SETACCELTABLE, "WM_SETACCELTABLE"},
      {WM_QUERYACCELTABLE, "WM_QUERYACCELTABLE"},
      {WM_TRANSLATEACCEL, "WM_TRANSLATEACCEL"},
      {WM_QUERYTRACKINFO, "WM_QUERYTRACKINFO"},
      {WM_QUERYBORDERSIZE, "WM_QUERYBORDERSIZE"},
      {WM_NEXTMENU, "WM_NEXTMENU"},
      {WM_ERASEBACKGROUND, "WM_ERASEBACKGROUND"},
      {WM_QUERYFRAMEINFO, "WM_QUERYFRAMEINFO"},
      {WM_QUERYFOCUSCHAIN, "WM_QUERYFOCUSCHAIN"},
      {WM_OWNERPOSCHANGE, "WM_OWNERPOSCHANGE"},
      {WM_CALCFRAMERECT, "WM_CALCFRAMERECT"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_ADJUSTFRAMEPOS, "WM_ADJUSTFRAMEPOS"},
      {WM_QUERYFRAMECTLCOUNT, "WM_QUERYFRAMECTLCOUNT"},
      {WM_QUERYHELPINFO, "WM_QUERYHELPINFO"},
      {WM_SETHELPINFO, "WM_SETHELPINFO"},
      {WM_ERROR, "WM_ERROR"},
      {WM_REALIZEPALETTE, "WM_REALIZEPALETTE"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"},
      {WM_BUTTON1UP, "WM_BUTTON1UP"},
      {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"},
      {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"},
      {WM_BUTTON2UP, "WM_BUTTON2UP"},
      {WM_BUTTON2DBLCLK, "WM_BUTTON2DBLCLK"},
      {WM_BUTTON3DOWN, "WM_BUTTON3DOWN"},
      {WM_BUTTON3UP, "WM_BUTTON3UP"},
      {WM_BUTTON3DBLCLK, "WM_BUTTON3DBLCLK"},
      {WM_CHAR, "WM_CHAR"},
      {WM_VIOCHAR, "WM_VIOCHAR"},
      {WM_JOURNALNOTIFY, "WM_JOURNALNOTIFY"},
      {WM_MOUSEMAP, "WM_MOUSEMAP"},
      {WM_VRNDISABLED, "WM_VRNDISABLED"},
      {WM_VRNENABLED, "WM_VRNENABLED"},
      {WM_CHORD, "WM_CHORD"},
      {WM_BUTTON1MOTIONSTART, "WM_BUTTON1MOTIONSTART"},
      {WM_BUTTON1MOTIONEND, "WM_BUTTON1MOTIONEND"},
      {WM_BUTTON1CLICK, "WM_BUTTON1CLICK"},
      {WM_BUTTON2MOTIONSTART, "WM_BUTTON2MOTIONSTART"},
      {WM_BUTTON2MOTIONEND, "WM_BUTTON2MOTIONEND"},
      {WM_BUTTON2CLICK, "WM_BUTTON2CLICK"},
      {WM_BUTTON3MOTIONSTART, "WM_BUTTON3MOTIONSTART"},
      {WM_BUTTON3MOTIONEND, "WM_BUTTON3MOTIONEND"},
      {WM_BUTTON3CLICK, "WM_BUTTON3CLICK"},
      {WM_BEGINDRAG, "WM_BEGINDRAG"},
      {WM_ENDDRAG, "WM_ENDDRAG"},
      {WM_SINGLESELECT, "WM_SINGLESELECT"},
      {WM_OPEN, "WM_OPEN"},
      {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
      {WM_CONTEXTHELP, "WM_CONTEXTHELP"},
      {WM_TEXTEDIT, "WM_TEXTEDIT"},
      {WM_BEGINSELECT, "WM_BEGINSELECT"},
      {WM_ENDSELECT, "WM_ENDSELECT"},
      {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
      {WM_USER, "WM_USER"},
      {BM_CLICK, "BM_CLICK"},
      {BM_QUERYCHECKINDEX, "BM_QUERYCHECKINDEX"},
      {BM_QUERYHILITE, "BM_QUERYHILITE"},
      {BM_SETHILITE, "BM_SETHILITE"},
      {BM_QUERYCHECK, "BM_QUERYCHECK"},
      {BM_SETCHECK, "BM_SETCHECK"},
      {BM_SETDEFAULT, "BM_SETDEFAULT"},
      {BM_AUTOSIZE, "BM_AUTOSIZE"},
      {EM_QUERYCHANGED, "EM_QUERYCHANGED"},
      {EM_QUERYSEL, "EM_QUERYSEL"},
      {EM_SETSEL, "EM_SETSEL"},
      {EM_SETTEXTLIMIT, "EM_SETTEXTLIMIT"},
      {EM_CUT, "EM_CUT"},
      {EM_COPY, "EM_COPY"},
      {EM_CLEAR, "EM_CLEAR"},
      {EM_PASTE, "EM_PASTE"},
      {EM_QUERYFIRSTCHAR, "EM_QUERYFIRSTCHAR"},
      {EM_SETFIRSTCHAR, "EM_SETFIRSTCHAR"},
      {EM_QUERYREADONLY, "EM_QUERYREADONLY"},
      {EM_SETREADONLY, "EM_SETREADONLY"},
      {EM_SETINSERTMODE, "EM_SETINSERTMODE"},
      {LM_QUERYITEMCOUNT, "LM_QUERYITEMCOUNT"},
      {LM_INSERTITEM, "LM_INSERTITEM"},
      {LM_SETTOPINDEX, "LM_SETTOPINDEX"},
      {LM_DELETEITEM, "LM_DELETEITEM"},
      {LM_SELECTITEM, "LM_SELECTITEM"},
      {LM_QUERYSELECTION, "LM_QUERYSELECTION"},
      {LM_SETITEMTEXT, "LM_SETITEMTEXT"},
      {LM_QUERYITEMTEXTLENGTH, "LM_QUERYITEMTEXTLENGTH"},
      {LM_QUERYITEMTEXT, "LM_QUERYITEMTEXT"},
      {LM_SETITEMHANDLE, "LM_SETITEMHANDLE"},
      {LM_QUERYITEMHANDLE, "LM_QUERYITEMHANDLE"},
      {LM_SEARCHSTRING, "LM_SEARCHSTRING"},
      {LM_SETITEMHEIGHT, "LM_SETITEMHEIGHT"},
      {LM_QUERYTOPINDEX, "LM_QUERYTOPINDEX"},
      {LM_DELETEALL, "LM_DELETEALL"},
      {CBM_SHOWLIST, "CBM_SHOWLIST"},
      {CBM_HILITE, "CBM_HILITE"},
      {CBM_ISLISTSHOWING, "CBM_ISLISTSHOWING"},
      {MM_INSERTITEM, "MM_INSERTITEM"},
      {MM_DELETEITEM, "MM_DELETEITEM"},
      {MM_QUERYITEM, "MM_QUERYITEM"},
      {MM_SETITEM, "MM_SETITEM"},
      {MM_QUERYITEMCOUNT, "MM_QUERYITEMCOUNT"},
      {MM_STARTMENUMODE, "MM_STARTMENUMODE"},
      {MM_ENDMENUMODE, "MM_ENDMENUMODE"},
      {MM_REMOVEITEM, "MM_REMOVEITEM"},
      {MM_SELECTITEM, "MM_SELECTITEM"},
      {MM_QUERYSELITEMID, "MM_QUERYSELITEMID"},
      {MM_QUERYITEMTEXT, "MM_QUERYITEMTEXT"},
      {MM_QUERYITEMTEXTLENGTH, "MM_QUERYITEMTEXTLENGTH"},
      {MM_SETITEMHANDLE, "MM_SETITEMHANDLE"},
      {MM_SETITEMTEXT, "MM_SETITEMTEXT"},
      {MM_ITEMPOSITIONFROMID, "MM_ITEMPOSITIONFROMID"},
      {MM_ITEMIDFROMPOSITION, "MM_ITEMIDFROMPOSITION"},
      {MM_QUERYITEMATTR, "MM_QUERYITEMATTR"},
      {MM_SETITEMATTR, "MM_SETITEMATTR"},
      {MM_ISITEMVALID, "MM_ISITEMVALID"},
      {MM_QUERYITEMRECT, "MM_QUERYITEMRECT"},
      {MM_QUERYDEFAULTITEMID, "MM_QUERYDEFAULTITEMID"},
      {MM_SETDEFAULTITEMID, "MM_SETDEFAULTITEMID"},
      {SBM_SETSCROLLBAR, "SBM_SETSCROLLBAR"},
      {SBM_SETPOS, "SBM_SETPOS"},
      {SBM_QUERYPOS, "SBM_QUERYPOS"},
      {SBM_QUERYRANGE, "SBM_QUERYRANGE"},
      {SBM_SETTHUMBSIZE, "SBM_SETTHUMBSIZE"},
      {MLM_SETTEXTLIMIT, "MLM_SETTEXTLIMIT"},
      {MLM_QUERYTEXTLIMIT, "MLM_QUERYTEXTLIMIT"},
      {MLM_SETFORMATRECT, "MLM_SETFORMATRECT"},
      {MLM_QUERYFORMATRECT, "MLM_QUERYFORMATRECT"},
      {MLM_SETWRAP, "MLM_SETWRAP"},
      {MLM_QUERYWRAP, "MLM_QUERYWRAP"},
      {MLM_SETTABSTOP, "MLM_SETTABSTOP"},
      {MLM_QUERYTABSTOP, "MLM_QUERYTABSTOP"},
      {MLM_SETREADONLY, "MLM_SETREADONLY"},
      {MLM_QUERYREADONLY, "MLM_QUERYREADONLY"},
      {MLM_QUERYCHANGED, "MLM_QUERYCHANGED"},
      {MLM_SETCHANGED, "MLM_SETCHANGED"},
      {MLM_QUERYLINECOUNT, "MLM_QUERYLINECOUNT"},
      {MLM_CHARFROMLINE, "MLM_CHARFROMLINE"},
      {MLM_LINEFROMCHAR, "MLM_LINEFROMCHAR"},
      {MLM_QUERYLINELENGTH, "MLM_QUERYLINELENGTH"},
      {MLM_QUERYTEXTLENGTH, "MLM_QUERYTEXTLENGTH"},
      {MLM_FORMAT, "MLM_FORMAT"},
      {MLM_SETIMPORTEXPORT, "MLM_SETIMPORTEXPORT"},
      {MLM_IMPORT, "MLM_IMPORT"},
      {MLM_EXPORT, "MLM_EXPORT"},
      {MLM_DELETE, "MLM_DELETE"},
      {MLM_QUERYFORMATLINELENGTH, "MLM_QUERYFORMATLINELENGTH"},
      {MLM_QUERYFORMATTEXTLENGTH, "MLM_QUERYFORMATTEXTLENGTH"},
      {MLM_INSERT, "MLM_INSERT"},
      {MLM_SETSEL, "MLM_SETSEL"},
      {MLM_QUERYSEL, "MLM_QUERYSEL"},
      {MLM_QUERYSELTEXT, "MLM_QUERYSELTEXT"},
      {MLM_QUERYUNDO, "MLM_QUERYUNDO"},
      {MLM_UNDO, "MLM_UNDO"},
      {MLM_RESETUNDO, "MLM_RESETUNDO"},
      {MLM_QUERYFONT, "MLM_QUERYFONT"},
      {MLM_SETFONT, "MLM_SETFONT"},
      {MLM_SETTEXTCOLOR, "MLM_SETTEXTCOLOR"},
      {MLM_QUERYTEXTCOLOR, "MLM_QUERYTEXTCOLOR"},
      {MLM_SETBACKCOLOR, "MLM_SETBACKCOLOR"},
      {MLM_QUERYBACKCOLOR, "MLM_QUERYBACKCOLOR"},
      {MLM_QUERYFIRSTCHAR, "MLM_QUERYFIRSTCHAR"},
      {MLM_SETFIRSTCHAR, "MLM_SETFIRSTCHAR"},
      {MLM_CUT, "MLM_CUT"},
      {MLM_COPY, "MLM_COPY"},
      {MLM_PASTE, "MLM_PASTE"},
      {MLM_CLEAR, "MLM_CLEAR"},
      {MLM_ENABLEREFRESH, "MLM_ENABLEREFRESH"},
      {MLM_DISABLEREFRESH, "MLM_DISABLEREFRESH"},
      {MLM_SEARCH, "MLM_SEARCH"},
      {MLM_QUERYIMPORTEXPORT, "MLM_QUERYIMPORTEXPORT"},
      {TBM_SETHILITE, "TBM_SETHILITE"},
      {TBM_QUERYHILITE, "TBM_QUERYHILITE"},
      {HM_DISMISS_WINDOW, "HM_DISMISS_WINDOW"},
      {HM_DISPLAY_HELP, "HM_DISPLAY_HELP"},
      {HM_EXT_HELP, "HM_EXT_HELP"},
      {HM_SET_ACTIVE_WINDOW, "HM_SET_ACTIVE_WINDOW"},
      {HM_LOAD_HELP_TABLE, "HM_LOAD_HELP_TABLE"},
      {HM_CREATE_HELP_TABLE, "HM_CREATE_HELP_TABLE"},
      {HM_SET_HELP_WINDOW_TITLE, "HM_SET_HELP_WINDOW_TITLE"},
      {HM_SET_SHOW_PANEL_ID, "HM_SET_SHOW_PANEL_ID"},
      {HM_REPLACE_USING_HELP, "HM_REPLACE_USING_HELP"},
      {HM_HELP_INDEX, "HM_HELP_INDEX"},
      {HM_HELP_CONTENTS, "HM_HELP_CONTENTS"},
      {HM_KEYS_HELP, "HM_KEYS_HELP"},
      {HM_SET_HELP_LIBRARY_NAME, "HM_SET_HELP_LIBRARY_NAME"},
      {HM_ERROR, "HM_ERROR"},
      {HM_HELPSUBITEM_NOT_FOUND, "HM_HELPSUBITEM_NOT_FOUND"},
      {HM_QUERY_KEYS_HELP, "HM_QUERY_KEYS_HELP"},
      {HM_TUTORIAL, "HM_TUTORIAL"},
      {HM_EXT_HELP_UNDEFINED, "HM_EXT_HELP_UNDEFINED"},
      {HM_ACTIONBAR_COMMAND, "HM_ACTIONBAR_COMMAND"},
      {HM_INFORM, "HM_INFORM"},
      {DM_DISCARDOBJECT, "DM_DISCARDOBJECT"},
      {DM_PRINTOBJECT, "DM_PRINTOBJECT"},
      {DM_DRAGOVERNOTIFY, "DM_DRAGOVERNOTIFY"},
      {DM_RENDERFILE, "DM_RENDERFILE"},
      {DM_FILERENDERED, "DM_FILERENDERED"},
      {DM_DRAGERROR, "DM_DRAGERROR"},
      {DM_EMPHASIZETARGET, "DM_EMPHASIZETARGET"},
      {DM_DRAGFILECOMPLETE, "DM_DRAGFILECOMPLETE"},
      {DM_RENDERPREPARE, "DM_RENDERPREPARE"},
      {DM_RENDERCOMPLETE, "DM_RENDERCOMPLETE"},
      {DM_RENDER, "DM_RENDER"},
      {DM_PRINT, "DM_PRINT"},
      {DM_ENDCONVERSATION, "DM_ENDCONVERSATION"},
      {DM_DROPHELP, "DM_DROPHELP"},
      {DM_DRAGLEAVE, "DM_DRAGLEAVE"},
      {DM_DRAGOVER, "DM_DRAGOVER"},
      {DM_DROP, "DM_DROP"},
  };
  // The first row with the number wins, so if two names shared a value, the earlier one would be
  // printed.
  for (const Name& n : names) {
    if (n.msg == msg) return n.name;
  }
  return nullptr;
}

// Falls back to a number when the table has no name, so a report can show private messages too.
// The result is a std::string because buf ends with the call.
inline std::string DescribeMessage(ULONG msg) {
  if (const char* name = MessageName(msg)) return name;
  char buf[32];
  // WM_USER itself is in the table, so what gets here is above it or an unnamed message below it:
  // WM_USER + 5 gives "WM_USER+5", an unnamed 0xabc gives "msg 0x0abc".
  if (msg >= WM_USER) {
    std::snprintf(buf, sizeof buf, "WM_USER+%lu", static_cast<unsigned long>(msg - WM_USER));
  } else {
    std::snprintf(buf, sizeof buf, "msg 0x%04lx", static_cast<unsigned long>(msg));
  }
  return buf;
}

// Zero is the wildcard of a table row. Recorded messages go through here as well, so one logged
// with a zero handle would also read "any window".
inline std::string DescribeWindow(HWND hwnd) {
  if (hwnd == 0) return "any window";
  char buf[48];
  // The id is asked for when the report is written, not when the message was logged, so it
  // reflects the window's state at that later time. An id of 0 is left out and the handle stands
  // alone.
  USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
  if (id != 0) {
    std::snprintf(buf, sizeof buf, "0x%lx (id %u)", static_cast<unsigned long>(hwnd), id);
  } else {
    std::snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(hwnd));
  }
  return buf;
}

// Only posted messages get a word at the end; an entry without one was sent, or was dispatched by
// something other than MessageRecorder::Dispatch.
inline std::string Describe(const RecordedMessage& m) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(0x%lx, 0x%lx)%s", static_cast<unsigned long>(m.mp1),
                static_cast<unsigned long>(m.mp2), m.posted ? " posted" : "");
  return DescribeWindow(m.hwnd) + " " + DescribeMessage(m.msg) + buf;
}

// Shows a step as Matches treats it, with "*" for an ignored parameter: mp1 = 5 with kIgnoreMp2
// gives "(0x5, *)". A step with neither "sent" nor "posted" accepts both.
inline std::string Describe(const ExpectedMessage& e) {
  std::string params;
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(e.mp1));
  // The text is copied into params here, before buf is used again for mp2.
  params += (e.flags & kIgnoreMp1) ? "*" : buf;
  std::snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(e.mp2));
  params += ", ";
  params += (e.flags & kIgnoreMp2) ? "*" : buf;
  std::string out = DescribeWindow(e.hwnd) + " " + DescribeMessage(e.msg) + "(" + params + ")";
  if (e.flags & kOptional) out += " optional";
  if (e.flags & kSent) out += " sent";
  if (e.flags & kPosted) out += " posted";
  return out;
}

// Lets Google Test print an entry in readable form when an assertion on the log fails; without it
// the raw bytes would be shown.
inline std::ostream& operator<<(std::ostream& os, const RecordedMessage& m) {
  return os << Describe(m);
}

// Compares one step with one message. It knows nothing of order or of kOptional, which
// ExpectSequence handles.
inline bool Matches(const ExpectedMessage& e, const RecordedMessage& m) {
  if (e.hwnd != 0 && e.hwnd != m.hwnd) return false;
  if (e.msg != m.msg) return false;
  if (!(e.flags & kIgnoreMp1) && e.mp1 != m.mp1) return false;
  if (!(e.flags & kIgnoreMp2) && e.mp2 != m.mp2) return false;
  // The posted mark comes from MessageRecorder::Dispatch alone. A queued message dispatched by a
  // direct WinDispatchMsg call is logged as sent, so it passes kSent and fails kPosted.
  if ((e.flags & kSent) && m.posted) return false;
  if ((e.flags & kPosted) && !m.posted) return false;
  return true;
}

// Fails the test at the caller unless `recorded` is `table` step by step:
// each step matched in turn, an optional step skipped when it does not
// match, nothing left over at the end.
inline bool ExpectSequence(const std::vector<RecordedMessage>& recorded,
                           std::span<const ExpectedMessage> table, const char* name,
                           std::source_location where = std::source_location::current()) {
  // got is the next message not yet accounted for and step the row being tried. With rows A,
  // optional B, C and a log of A, C, the row B is passed over while got stays at 1, and C then
  // matches message 1.
  size_t got = 0;
  size_t step = 0;
  for (; step < table.size(); ++step) {
    // A match is taken at once and not reconsidered. With rows optional A, A and a single A in the
    // log, the optional row uses it up and the required row fails, so put the required row first.
    if (got < recorded.size() && Matches(table[step], recorded[got])) {
      ++got;
    } else if (!(table[step].flags & kOptional)) {
      break;
    }
  }
  // The first condition says that the loop ran out of rows instead of breaking off, the second
  // that no message is left. An empty table thus matches an empty log.
  if (step == table.size() && got == recorded.size()) return true;
  std::string report = std::string("sequence \"") + name + "\": ";
  if (step < table.size()) {
    report += "step " + std::to_string(step) + " (message " + std::to_string(got) + ")\n";
    report += "  expected " + Describe(table[step]) + "\n";
    // got can equal the size of the log here, when the messages ran out before the required rows
    // did, so the entry is read only after this check.
    report += got < recorded.size() ? "  got      " + Describe(recorded[got]) + "\n"
                                    : std::string("  got      nothing more\n");
  } else {
    // All rows were used, and the early return was not taken, so at least one message is left and
    // recorded[got] exists.
    report += "message " + std::to_string(got) + " is more than the table has\n";
    report += "  got      " + Describe(recorded[got]) + "\n";
  }
  report += "table:\n";
  for (size_t i = 0; i < table.size(); ++i) {
    report += "  " + std::to_string(i) + " " + Describe(table[i]) + "\n";
  }
  report += "recorded:\n";
  for (size_t i = 0; i < recorded.size(); ++i) {
    report += "  " + std::to_string(i) + " " + Describe(recorded[i]) + "\n";
  }
  // where is filled in by the default argument at the call, so the failure points at the test's
  // own line. The failure does not end the test; a caller that cannot go on must look at the
  // returned false.
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << report;
  return false;
}

// The log of one test. Class procedures written for a test call Record;
// Watch subclasses an existing window so that everything it receives is
// recorded before its own procedure runs. It logs every message until
// Only() narrows it to the ones a test reasons about.
class MessageRecorder {
 public:
  // The newest recorder takes over as the active one, and the one before it is not put back later.
  // Use one recorder at a time.
  MessageRecorder() { Active() = this; }
  ~MessageRecorder() {
    for (auto& [hwnd, previous] : watched) {
      // The old procedure is put back only where WatchedProc is still the window's current one. If
      // something else has subclassed the window since, putting it back would cut that procedure
      // out.
      if (WinQueryWindowPtr(hwnd, QWP_PFNWP) == reinterpret_cast<PVOID>(&WatchedProc)) {
        WinSubclassWindow(hwnd, previous);
      }
    }
    // A recorder made later may have taken the pointer over, and then it must be left alone.
    if (Active() == this) Active() = nullptr;
  }
  // Active() and the subclassed windows depend on this one object; a copy would have the same
  // watched list and put the procedures back when it went, while the first was still recording.
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  // The recorder of the running test, for class procedures to write into.
  static MessageRecorder*& Active() {
    // Lives inside the function so that this header needs no separate definition and all files
    // including it share one pointer. It is null while there is no recorder, and the procedures
    // that use it do not check for that.
    static MessageRecorder* active = nullptr;
    return active;
  }

  // Empties the log too, so the messages seen so far must be read before the switch.
  void All() {
    all = true;
    log.clear();
  }
  // An empty list logs nothing at all, which is how PmTest starts each test. The list replaces the
  // earlier one instead of adding to it.
  void Only(std::vector<ULONG> only) {
    all = false;
    kinds = std::move(only);
    log.clear();
  }
  bool Wanted(ULONG msg) const {
    if (all) return true;
    for (ULONG k : kinds) {
      if (k == msg) return true;
    }
    return false;
  }

  // Filters first, so a message of an unwanted kind is neither logged nor able to use up the mark
  // set by Dispatch.
  void Record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!Wanted(msg)) return;
    RecordedMessage m{hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)};
    // Window, message and both parameters must agree with the message being dispatched. Other
    // messages sent while it is handled fail this check and are logged as sent, and the mark stays
    // for the one that fits.
    if (dispatching && hwnd == dispatching->hwnd && msg == dispatching->msg &&
        mp1 == dispatching->mp1 && mp2 == dispatching->mp2) {
      m.posted = true;
      dispatching = nullptr;  // a send of the same message from its handling is a send
    }
    log.push_back(m);
  }

  // Logs a window whose class procedure the test did not write. On a window whose own procedure
  // already calls Record, such as LoggingProc, each wanted message is logged twice: first by
  // WatchedProc, then by that procedure, the second time as sent.
  void Watch(HWND hwnd) {
    // A second subclassing would store WatchedProc as its own predecessor, and the next message
    // would call itself without end.
    if (watched.contains(hwnd)) return;
    watched[hwnd] = WinSubclassWindow(hwnd, &WatchedProc);
  }

  // Dispatches a message taken from the queue, so that it is logged as posted.
  void Dispatch(HAB hab, QMSG& m) {
    // Handling a message may run a loop that dispatches others through here, so the outer mark is
    // kept and put back. Restoring it also makes sure that no pointer to m outlives this call.
    const QMSG* outer = dispatching;
    dispatching = &m;
    WinDispatchMsg(hab, &m);
    dispatching = outer;
  }

  // Dispatches everything waiting, without the WM_QUIT the null driver
  // answers an empty queue with.
  void DispatchPending(HAB hab) {
    // Messages posted by the handlers are picked up as well, until the queue is empty. There is no
    // limit as in HeadlessControls::Drain, so a handler that posts anew each time keeps this from
    // returning.
    QMSG m;
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) Dispatch(hab, m);
  }

  // The live log, not a copy: it grows with later messages, and clear, All and Only empty it.
  std::vector<RecordedMessage>& messages() { return log; }
  void clear() { log.clear(); }

 private:
  // Static because a window procedure is called with no object; the window handle finds the rest
  // in the active recorder.
  static MRESULT WatchedProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MessageRecorder* self = Active();
    // Throws std::out_of_range if the active recorder is not the one that subclassed this window,
    // as when a second recorder is made while the first one's windows are still in use.
    PFNWP previous = self->watched.at(hwnd);
    // Logged before the old procedure runs, so a message comes ahead of those its handling sends:
    // if A's handling sends B, the log reads A, B.
    self->Record(hwnd, msg, mp1, mp2);
    return previous(hwnd, msg, mp1, mp2);
  }

  bool all = true;
  // Consulted only while all is false.
  std::vector<ULONG> kinds;
  std::vector<RecordedMessage> log;
  // The procedure each window had before Watch. Entries stay for the life of the recorder, even
  // when the window is destroyed earlier.
  std::map<HWND, PFNWP> watched;
  // The message Dispatch is handing out, until Record has logged it; null otherwise. It points to
  // the caller's QMSG, which therefore must not change during the dispatch.
  const QMSG* dispatching = nullptr;
};
