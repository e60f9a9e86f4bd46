/*
 * Supplies the numbers that callers, window classes and the window system exchange, as
 * compile-time constants plus a few pseudo-pointers for class names; it holds no changeable state.
 * Values fall into three kinds: single bits to be combined with OR, small numbers packed into a
 * field of a larger word, and plain codes or indexes that are only compared. The kind matters at
 * each use, because a field must be masked and compared whole while a bit can be tested alone.
 * Many groups reuse the same values, so a constant has meaning only in the parameter or record
 * field its group belongs to.
 */
#pragma once
// Styles, flags, identifiers and indexes of the window system.
#include "platform/pm/pm_types.h"

// Special window handles. Handles the window table gives out are never 0 to 4.
constexpr HWND HWND_DESKTOP = 1;
constexpr HWND HWND_OBJECT = 2;
// HWND_TOP and HWND_BOTTOM stand for places in the z-order, not for windows. They go where a
// sibling to insert behind is expected, such as SWP.hwndInsertBehind together with SWP_ZORDER.
constexpr HWND HWND_TOP = 3;
constexpr HWND HWND_BOTTOM = 4;
constexpr HWND HWND_THREADCAPTURE = 5;

// Predefined window classes: class-name "pointers" 0xFFFF0000 + n, also
// reachable by the name "#n".
inline PCSZ PredefinedClassName(ULONG n) {
  // The OR is done in 32 bits and the result is then widened without sign, so on a 64-bit build
  // the upper half stays zero: n = 3 gives 0x00000000FFFF0003. The pointer addresses no string, so
  // code that receives a class name must recognise this range before it reads any characters. n
  // has to fit in 16 bits, since higher bits vanish into the 0xFFFF already there.
  return reinterpret_cast<PCSZ>(static_cast<uintptr_t>(0xFFFF0000u | n));
}
// These are inline const rather than constexpr because a reinterpret_cast from integer to pointer
// is not allowed in a constant expression. As inline variables they are one object each across all
// translation units.
inline const PCSZ WC_FRAME = PredefinedClassName(0x0001);
inline const PCSZ WC_COMBOBOX = PredefinedClassName(0x0002);
inline const PCSZ WC_BUTTON = PredefinedClassName(0x0003);
inline const PCSZ WC_MENU = PredefinedClassName(0x0004);
inline const PCSZ WC_STATIC = PredefinedClassName(0x0005);
inline const PCSZ WC_ENTRYFIELD = PredefinedClassName(0x0006);
inline const PCSZ WC_LISTBOX = PredefinedClassName(0x0007);
inline const PCSZ WC_SCROLLBAR = PredefinedClassName(0x0008);
inline const PCSZ WC_TITLEBAR = PredefinedClassName(0x0009);
inline const PCSZ WC_MLE = PredefinedClassName(0x000A);
// The numbering jumps from 0x000A to 0x0020, so the predefined classes cannot be walked as one
// unbroken range.
inline const PCSZ WC_SPINBUTTON = PredefinedClassName(0x0020);

// Window styles (QWL_STYLE, high 16 bits; the low 16 bits belong to the class).
constexpr ULONG WS_VISIBLE = 0x80000000;
constexpr ULONG WS_DISABLED = 0x40000000;
constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
constexpr ULONG WS_PARENTCLIP = 0x08000000;
constexpr ULONG WS_SAVEBITS = 0x04000000;
constexpr ULONG WS_SYNCPAINT = 0x02000000;
constexpr ULONG WS_MINIMIZED = 0x01000000;
constexpr ULONG WS_MAXIMIZED = 0x00800000;
constexpr ULONG WS_ANIMATE = 0x00400000;
// WS_GROUP, WS_TABSTOP and WS_MULTISELECT have the same values as FCF_SYSMODAL, FCF_SCREENALIGN
// and FCF_MOUSEALIGN. A window style and a set of frame creation flags therefore cannot share one
// word.
constexpr ULONG WS_GROUP = 0x00010000;
constexpr ULONG WS_TABSTOP = 0x00020000;
constexpr ULONG WS_MULTISELECT = 0x00040000;

// Class styles (WinRegisterClass).
constexpr ULONG CS_MOVENOTIFY = 0x00000001;
constexpr ULONG CS_SIZEREDRAW = 0x00000004;
constexpr ULONG CS_HITTEST = 0x00000008;
constexpr ULONG CS_PUBLIC = 0x00000010;
constexpr ULONG CS_FRAME = 0x00000020;
// From here on the class styles have the same values as the WS_* styles of the same name, so they
// can be merged into a window's style without translation. The CS_* values above lie in the low 16
// bits, which in a window style belong to the class, and must be masked off before such a merge.
constexpr ULONG CS_CLIPCHILDREN = 0x20000000;
constexpr ULONG CS_CLIPSIBLINGS = 0x10000000;
constexpr ULONG CS_PARENTCLIP = 0x08000000;
constexpr ULONG CS_SAVEBITS = 0x04000000;
constexpr ULONG CS_SYNCPAINT = 0x02000000;

// Frame styles.
constexpr ULONG FS_ICON = 0x00000001;
constexpr ULONG FS_ACCELTABLE = 0x00000002;
constexpr ULONG FS_SHELLPOSITION = 0x00000004;
constexpr ULONG FS_TASKLIST = 0x00000008;
constexpr ULONG FS_NOBYTEALIGN = 0x00000010;
constexpr ULONG FS_NOMOVEWITHOWNER = 0x00000020;
constexpr ULONG FS_SYSMODAL = 0x00000040;
constexpr ULONG FS_DLGBORDER = 0x00000080;
// FS_* and FCF_* name similar features with different bits, so one set has to be translated into
// the other, not copied. For example 0x0100 is FS_BORDER here but FCF_DLGBORDER among the creation
// flags.
constexpr ULONG FS_BORDER = 0x00000100;
constexpr ULONG FS_SCREENALIGN = 0x00000200;
constexpr ULONG FS_MOUSEALIGN = 0x00000400;
constexpr ULONG FS_SIZEBORDER = 0x00000800;
constexpr ULONG FS_AUTOICON = 0x00001000;
// The sum of the first four: FS_ICON, FS_ACCELTABLE, FS_SHELLPOSITION and FS_TASKLIST (1 + 2 + 4 +
// 8).
constexpr ULONG FS_STANDARD = 0x0000000F;

// Frame creation flags (FRAMECDATA.flCreateFlags, WinCreateStdWindow).
constexpr ULONG FCF_TITLEBAR = 0x00000001;
constexpr ULONG FCF_SYSMENU = 0x00000002;
constexpr ULONG FCF_MENU = 0x00000004;
constexpr ULONG FCF_SIZEBORDER = 0x00000008;
constexpr ULONG FCF_MINBUTTON = 0x00000010;
constexpr ULONG FCF_MAXBUTTON = 0x00000020;
// FCF_MINBUTTON and FCF_MAXBUTTON together. A nonzero AND with this value means at least one of
// the buttons; to learn that both are asked for, compare the masked result with FCF_MINMAX.
constexpr ULONG FCF_MINMAX = 0x00000030;
constexpr ULONG FCF_VERTSCROLL = 0x00000040;
constexpr ULONG FCF_HORZSCROLL = 0x00000080;
constexpr ULONG FCF_DLGBORDER = 0x00000100;
constexpr ULONG FCF_BORDER = 0x00000200;
constexpr ULONG FCF_SHELLPOSITION = 0x00000400;
constexpr ULONG FCF_TASKLIST = 0x00000800;
constexpr ULONG FCF_NOBYTEALIGN = 0x00001000;
constexpr ULONG FCF_NOMOVEWITHOWNER = 0x00002000;
constexpr ULONG FCF_ICON = 0x00004000;
constexpr ULONG FCF_ACCELTABLE = 0x00008000;
constexpr ULONG FCF_SYSMODAL = 0x00010000;
constexpr ULONG FCF_SCREENALIGN = 0x00020000;
constexpr ULONG FCF_MOUSEALIGN = 0x00040000;
constexpr ULONG FCF_HIDEBUTTON = 0x01000000;
// FCF_HIDEBUTTON plus FCF_MAXBUTTON (0x01000000 + 0x20). A plain AND with it is also nonzero for a
// frame that has only an ordinary maximize button, so test FCF_HIDEBUTTON by itself.
constexpr ULONG FCF_HIDEMAX = 0x01000020;
constexpr ULONG FCF_AUTOICON = 0x40000000;
// 0x003F is title bar, system menu, menu, size border and both min/max buttons; 0x0C00 is shell
// position and task list; 0xC000 is icon and accelerator table. The menu, icon and accelerator
// table come from resources, so a program without them must clear FCF_MENU, FCF_ICON and
// FCF_ACCELTABLE from this set.
constexpr ULONG FCF_STANDARD = 0x0000CC3F;

// Frame control identifiers.
constexpr USHORT FID_SYSMENU = 0x8002;
constexpr USHORT FID_TITLEBAR = 0x8003;
constexpr USHORT FID_MINMAX = 0x8004;
constexpr USHORT FID_MENU = 0x8005;
constexpr USHORT FID_VERTSCROLL = 0x8006;
constexpr USHORT FID_HORZSCROLL = 0x8007;
constexpr USHORT FID_CLIENT = 0x8008;

// Button styles.
constexpr ULONG BS_PUSHBUTTON = 0;
constexpr ULONG BS_CHECKBOX = 1;
constexpr ULONG BS_AUTOCHECKBOX = 2;
constexpr ULONG BS_RADIOBUTTON = 3;
constexpr ULONG BS_AUTORADIOBUTTON = 4;
constexpr ULONG BS_3STATE = 5;
constexpr ULONG BS_AUTO3STATE = 6;
constexpr ULONG BS_USERBUTTON = 7;
// Mask for the button kind, which is a number from 0 to 7 and not a set of bits: BS_RADIOBUTTON
// (3) contains the bits of both BS_CHECKBOX and BS_AUTOCHECKBOX. A style of 0x0402 masked with
// this gives 2, an automatic check box, and the remaining 0x0400 is BS_DEFAULT.
constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
constexpr ULONG BS_BITMAP = 0x0040;
constexpr ULONG BS_ICON = 0x0080;
constexpr ULONG BS_HELP = 0x0100;
constexpr ULONG BS_SYSCOMMAND = 0x0200;
constexpr ULONG BS_DEFAULT = 0x0400;
constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;
constexpr ULONG BS_NOBORDER = 0x1000;
constexpr ULONG BS_NOCURSORSELECT = 0x2000;
constexpr ULONG BS_AUTOSIZE = 0x4000;

// Entry-field styles.
constexpr ULONG ES_LEFT = 0x00000000;
// ES_LEFT is zero and cannot be tested for; left alignment is the absence of both ES_CENTER and
// ES_RIGHT.
constexpr ULONG ES_CENTER = 0x00000001;
constexpr ULONG ES_RIGHT = 0x00000002;
constexpr ULONG ES_AUTOSCROLL = 0x00000004;
constexpr ULONG ES_MARGIN = 0x00000008;
constexpr ULONG ES_AUTOTAB = 0x00000010;
constexpr ULONG ES_READONLY = 0x00000020;
constexpr ULONG ES_COMMAND = 0x00000040;
constexpr ULONG ES_UNREADABLE = 0x00000080;
// The autosize bit differs from class to class: 0x0200 here, 0x4000 for buttons, 0x0040 for
// statics and 0x2000 for scroll bars. Code that handles several classes has to look at the class
// first.
constexpr ULONG ES_AUTOSIZE = 0x00000200;

// List-box styles.
constexpr ULONG LS_MULTIPLESEL = 0x00000001;
constexpr ULONG LS_OWNERDRAW = 0x00000002;
constexpr ULONG LS_NOADJUSTPOS = 0x00000004;
constexpr ULONG LS_HORZSCROLL = 0x00000008;
constexpr ULONG LS_EXTENDEDSEL = 0x00000010;

// Combo-box styles.
constexpr ULONG CBS_SIMPLE = 0x0001;
constexpr ULONG CBS_DROPDOWN = 0x0002;
constexpr ULONG CBS_DROPDOWNLIST = 0x0004;
constexpr ULONG CBS_COMPATIBLE = 0x0008;

// Static styles, with the DT_* alignment bits they share with WinDrawText.
constexpr ULONG SS_TEXT = 0x0001;
// The static kinds are numbers in the low four bits, so SS_ICON (3) is not SS_TEXT plus
// SS_GROUPBOX. Alignment bits from 0x0100 up can be added freely: SS_TEXT with DT_CENTER and
// DT_VCENTER is 0x0501, and masking with 0x000F gives back SS_TEXT.
constexpr ULONG SS_GROUPBOX = 0x0002;
constexpr ULONG SS_ICON = 0x0003;
constexpr ULONG SS_BITMAP = 0x0004;
constexpr ULONG SS_FGNDRECT = 0x0005;
constexpr ULONG SS_HALFTONERECT = 0x0006;
constexpr ULONG SS_BKGNDRECT = 0x0007;
constexpr ULONG SS_FGNDFRAME = 0x0008;
constexpr ULONG SS_HALFTONEFRAME = 0x0009;
constexpr ULONG SS_BKGNDFRAME = 0x000A;
constexpr ULONG SS_SYSICON = 0x000B;
constexpr ULONG SS_AUTOSIZE = 0x0040;
constexpr ULONG DT_LEFT = 0x0000;
// This has the value of SS_GROUPBOX, and DT_TEXTATTRS has that of SS_AUTOSIZE. A static's style
// therefore has to be reduced to its alignment and drawing bits before it is used as WinDrawText
// flags, or the kind number would be taken for a drawing option.
constexpr ULONG DT_QUERYEXTENT = 0x0002;
constexpr ULONG DT_UNDERSCORE = 0x0010;
constexpr ULONG DT_STRIKEOUT = 0x0020;
constexpr ULONG DT_TEXTATTRS = 0x0040;
constexpr ULONG DT_EXTERNALLEADING = 0x0080;
constexpr ULONG DT_CENTER = 0x0100;
constexpr ULONG DT_RIGHT = 0x0200;
// DT_LEFT and DT_TOP are both zero, the defaults. Left means that neither bit of 0x0300 is set,
// top that neither bit of 0x0C00 is set.
constexpr ULONG DT_TOP = 0x0000;
constexpr ULONG DT_VCENTER = 0x0400;
constexpr ULONG DT_BOTTOM = 0x0800;
constexpr ULONG DT_HALFTONE = 0x1000;
constexpr ULONG DT_MNEMONIC = 0x2000;
constexpr ULONG DT_WORDBREAK = 0x4000;
constexpr ULONG DT_ERASERECT = 0x8000;

// Multi-line entry-field styles.
constexpr ULONG MLS_WORDWRAP = 0x00000001;
constexpr ULONG MLS_BORDER = 0x00000002;
constexpr ULONG MLS_VSCROLL = 0x00000004;
constexpr ULONG MLS_HSCROLL = 0x00000008;
// Not the same bit as ES_READONLY: that value, 0x0020, means MLS_IGNORETAB in a multi-line field.
constexpr ULONG MLS_READONLY = 0x00000010;
constexpr ULONG MLS_IGNORETAB = 0x00000020;
constexpr ULONG MLS_DISABLEUNDO = 0x00000040;

// Scroll-bar styles.
constexpr ULONG SBS_HORZ = 0x0000;
constexpr ULONG SBS_VERT = 0x0001;
constexpr ULONG SBS_THUMBSIZE = 0x0002;
constexpr ULONG SBS_AUTOTRACK = 0x0004;
constexpr ULONG SBS_AUTOSIZE = 0x2000;

// Menu styles, item styles and item attributes.
constexpr ULONG MS_ACTIONBAR = 0x00000001;
constexpr ULONG MS_TITLEBUTTON = 0x00000002;
constexpr ULONG MS_VERTICALFLIP = 0x00000004;
constexpr ULONG MS_CONDITIONALCASCADE = 0x00000040;
constexpr USHORT MIS_TEXT = 0x0001;
constexpr USHORT MIS_BITMAP = 0x0002;
constexpr USHORT MIS_SEPARATOR = 0x0004;
constexpr USHORT MIS_OWNERDRAW = 0x0008;
constexpr USHORT MIS_SUBMENU = 0x0010;
constexpr USHORT MIS_MULTMENU = 0x0020;
constexpr USHORT MIS_SYSCOMMAND = 0x0040;
constexpr USHORT MIS_HELP = 0x0080;
constexpr USHORT MIS_STATIC = 0x0100;
constexpr USHORT MIS_BUTTONSEPARATOR = 0x0200;
constexpr USHORT MIS_BREAK = 0x0400;
constexpr USHORT MIS_BREAKSEPARATOR = 0x0800;
constexpr USHORT MIS_GROUP = 0x1000;
constexpr USHORT MIS_SINGLE = 0x2000;
// Attributes reuse the values of item styles: 0x0020 is also MIS_MULTMENU, 0x1000 MIS_GROUP and
// 0x2000 MIS_SINGLE. MENUITEM keeps them apart in afAttribute and afStyle, and a value put in the
// wrong field silently means something else.
constexpr USHORT MIA_NODISMISS = 0x0020;
constexpr USHORT MIA_FRAMED = 0x1000;
constexpr USHORT MIA_CHECKED = 0x2000;
constexpr USHORT MIA_DISABLED = 0x4000;
constexpr USHORT MIA_HILITED = 0x8000;
// The high 16 bits of an item-id parameter: search the submenus too.
constexpr USHORT MM_SEARCHSUBMENUS = 1;

// WinPopupMenu flags.
constexpr ULONG PU_NONE = 0x0000;
constexpr ULONG PU_POSITIONONITEM = 0x0001;
constexpr ULONG PU_HCONSTRAIN = 0x0002;
constexpr ULONG PU_VCONSTRAIN = 0x0004;
// The three button-down values form a two-bit field under the mask 0x0018. Button 3 (0x18) is the
// bits of buttons 1 and 2 together, so compare the masked field instead of testing one bit. The
// PU_MOUSEBUTTON1 to 3 values further down are separate bits and may be combined.
constexpr ULONG PU_MOUSEBUTTON1DOWN = 0x0008;
constexpr ULONG PU_MOUSEBUTTON2DOWN = 0x0010;
constexpr ULONG PU_MOUSEBUTTON3DOWN = 0x0018;
constexpr ULONG PU_SELECTITEM = 0x0020;
constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
constexpr ULONG PU_MOUSEBUTTON3 = 0x0100;
constexpr ULONG PU_KEYBOARD = 0x0200;

// WinSetWindowPos / SWP.fl.
constexpr ULONG SWP_SIZE = 0x0001;
constexpr ULONG SWP_MOVE = 0x0002;
constexpr ULONG SWP_ZORDER = 0x0004;
constexpr ULONG SWP_SHOW = 0x0008;
// Showing and hiding have a bit each, so a call that gives neither leaves the visibility as it is.
// The same holds for SWP_ACTIVATE and SWP_DEACTIVATE.
constexpr ULONG SWP_HIDE = 0x0010;
constexpr ULONG SWP_NOREDRAW = 0x0020;
constexpr ULONG SWP_NOADJUST = 0x0040;
constexpr ULONG SWP_ACTIVATE = 0x0080;
constexpr ULONG SWP_DEACTIVATE = 0x0100;
constexpr ULONG SWP_EXTSTATECHANGE = 0x0200;
constexpr ULONG SWP_MINIMIZE = 0x0400;
constexpr ULONG SWP_MAXIMIZE = 0x0800;
constexpr ULONG SWP_RESTORE = 0x1000;
constexpr ULONG SWP_FOCUSACTIVATE = 0x2000;
constexpr ULONG SWP_FOCUSDEACTIVATE = 0x4000;
constexpr ULONG SWP_NOAUTOCLOSE = 0x8000;

// WinQueryWindow relations.
constexpr LONG QW_NEXT = 0;
// QW_NEXT and QW_PREV follow the z-order of siblings: next is the window behind, previous the one
// in front. Starting at QW_TOP and repeating QW_NEXT visits the children from front to back.
constexpr LONG QW_PREV = 1;
constexpr LONG QW_TOP = 2;
constexpr LONG QW_BOTTOM = 3;
constexpr LONG QW_OWNER = 4;
constexpr LONG QW_PARENT = 5;
constexpr LONG QW_NEXTTOP = 6;
constexpr LONG QW_PREVTOP = 7;
constexpr LONG QW_FRAMEOWNER = 8;

// Window-word indexes. Non-negative indexes are byte offsets into the class's
// own words; the negative ones are the window system's.
constexpr LONG QWL_USER = 0;
// QWL_USER and QWS_USER both start at byte 0, so they overlap. Writing the 16-bit word changes
// half of the 32-bit one, and a class should settle on one of them.
constexpr LONG QWS_USER = 0;
constexpr LONG QWS_ID = -1;      // 16-bit window identifier
// The negative indexes are names, not offsets. Neighbouring numbers stand for values of different
// widths, so each index must be used with the access function of the right size, and arithmetic on
// them has no meaning.
constexpr LONG QWL_STYLE = -2;   // 32-bit style
constexpr LONG QWP_PFNWP = -3;   // the window procedure (pointer-sized: WinQueryWindowPtr)
constexpr LONG QWL_HMQ = -4;     // the queue of the owning thread
constexpr LONG QWP_USER = -10;   // a pointer-sized word every window has, for its user
// Frame and dialog words. QWL_HWNDFOCUSSAVE is kept for every window that
// lacks class words at that offset, so that any parent can remember the child
// that should get the focus back.
constexpr LONG QWS_FLAGS = 0x0008;
// The QWS_* words lie two bytes apart from 0x0008 to 0x0016, so each holds 16 bits. A saved
// position can be negative and has to be read back through a signed SHORT. QWL_HWNDFOCUSSAVE then
// takes bytes 0x0018 to 0x001B, so a class needs at least 0x001C bytes of words to contain it.
constexpr LONG QWS_RESULT = 0x000A;
constexpr LONG QWS_XRESTORE = 0x000C;
constexpr LONG QWS_YRESTORE = 0x000E;
constexpr LONG QWS_CXRESTORE = 0x0010;
constexpr LONG QWS_CYRESTORE = 0x0012;
constexpr LONG QWS_XMINIMIZE = 0x0014;
constexpr LONG QWS_YMINIMIZE = 0x0016;
constexpr LONG QWL_HWNDFOCUSSAVE = 0x0018;
constexpr LONG QWL_DEFBUTTON = 0x0040;
// QWS_FLAGS bits.
constexpr USHORT FF_FLASHWINDOW = 0x0001;
// The flags share one 16-bit word, so changing one means reading the word, altering the bit and
// writing it back; storing a bare FF_* value clears the others.
constexpr USHORT FF_ACTIVE = 0x0002;
constexpr USHORT FF_DLGDISMISSED = 0x0010;

// WinPeekMsg.
constexpr ULONG PM_NOREMOVE = 0x0000;
constexpr ULONG PM_REMOVE = 0x0001;

// Message boxes: buttons, icons, default button, modality.
constexpr ULONG MB_OK = 0x0000;
// The message-box style is made of fields: button set in 0x000F, icon in 0x00F0, default button in
// 0x0F00, and single bits above. MB_YESNOCANCEL with MB_ICONQUESTION and MB_DEFBUTTON2 is 0x0115,
// which splits into 5, 0x10 and 0x0100.
constexpr ULONG MB_OKCANCEL = 0x0001;
constexpr ULONG MB_RETRYCANCEL = 0x0002;
constexpr ULONG MB_ABORTRETRYIGNORE = 0x0003;
constexpr ULONG MB_YESNO = 0x0004;
constexpr ULONG MB_YESNOCANCEL = 0x0005;
constexpr ULONG MB_CANCEL = 0x0006;
constexpr ULONG MB_ENTER = 0x0007;
constexpr ULONG MB_ENTERCANCEL = 0x0008;
constexpr ULONG MB_NOICON = 0x0000;
constexpr ULONG MB_ICONQUESTION = 0x0010;
constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
// 0x0030 equals the question and exclamation values combined, so the icon has to be compared as a
// whole field. Two icons joined with OR select a third one and not both.
constexpr ULONG MB_ICONASTERISK = 0x0030;
constexpr ULONG MB_ICONHAND = 0x0040;
constexpr ULONG MB_QUERY = MB_ICONQUESTION;
constexpr ULONG MB_WARNING = MB_ICONEXCLAMATION;
constexpr ULONG MB_INFORMATION = MB_ICONASTERISK;
constexpr ULONG MB_CRITICAL = MB_ICONHAND;
// The same value as MB_CRITICAL and MB_ICONHAND. Aliases like these cannot stand as separate case
// labels in one switch.
constexpr ULONG MB_ERROR = MB_CRITICAL;
constexpr ULONG MB_DEFBUTTON1 = 0x0000;
constexpr ULONG MB_DEFBUTTON2 = 0x0100;
constexpr ULONG MB_DEFBUTTON3 = 0x0200;
constexpr ULONG MB_APPLMODAL = 0x0000;
constexpr ULONG MB_SYSTEMMODAL = 0x1000;
constexpr ULONG MB_HELP = 0x2000;
constexpr ULONG MB_MOVEABLE = 0x4000;
constexpr ULONG MBID_OK = 1;
// MBID_OK and MBID_CANCEL equal DID_OK and DID_CANCEL, so those two answers read alike from a
// message box and a dialog. The numbers are unrelated to the button sets: 4 is MBID_RETRY as an
// answer but MB_YESNO as a style.
constexpr ULONG MBID_CANCEL = 2;
constexpr ULONG MBID_ABORT = 3;
constexpr ULONG MBID_RETRY = 4;
constexpr ULONG MBID_IGNORE = 5;
constexpr ULONG MBID_YES = 6;
constexpr ULONG MBID_NO = 7;
constexpr ULONG MBID_HELP = 8;
constexpr ULONG MBID_ENTER = 9;
constexpr ULONG MBID_ERROR = 0xFFFF;

// Dialog results and item enumeration.
constexpr ULONG DID_OK = 1;
constexpr ULONG DID_CANCEL = 2;
// An unsigned 0x0000FFFF, not -1 in 32 bits. A comparison with a LONG of -1 fails, as it does for
// MBID_ERROR.
constexpr ULONG DID_ERROR = 0xFFFF;
constexpr ULONG EDI_FIRSTTABITEM = 0;
// The group queries repeat the tab queries four higher: EDI_PREVTABITEM (3) becomes
// EDI_PREVGROUPITEM (7). WS_TABSTOP marks the stops for the first kind, and WS_GROUP marks the
// first item of each group for the second.
constexpr ULONG EDI_LASTTABITEM = 1;
constexpr ULONG EDI_NEXTTABITEM = 2;
constexpr ULONG EDI_PREVTABITEM = 3;
constexpr ULONG EDI_FIRSTGROUPITEM = 4;
constexpr ULONG EDI_LASTGROUPITEM = 5;
constexpr ULONG EDI_NEXTGROUPITEM = 6;
constexpr ULONG EDI_PREVGROUPITEM = 7;

// Command sources (low 16 bits of the second parameter of WM_COMMAND).
constexpr USHORT CMDSRC_OTHER = 0;
constexpr USHORT CMDSRC_PUSHBUTTON = 1;
constexpr USHORT CMDSRC_MENU = 2;
constexpr USHORT CMDSRC_ACCELERATOR = 3;
constexpr USHORT CMDSRC_FONTDLG = 4;
constexpr USHORT CMDSRC_FILEDLG = 5;

// System commands.
constexpr USHORT SC_SIZE = 0x8000;
constexpr USHORT SC_MOVE = 0x8001;
// System commands overlap the frame control identifiers: 0x8002 is also FID_SYSMENU. Only the
// message or field that carries the number tells which is meant.
constexpr USHORT SC_MINIMIZE = 0x8002;
constexpr USHORT SC_MAXIMIZE = 0x8003;
constexpr USHORT SC_CLOSE = 0x8004;
constexpr USHORT SC_NEXT = 0x8005;
constexpr USHORT SC_APPMENU = 0x8006;
constexpr USHORT SC_SYSMENU = 0x8007;
constexpr USHORT SC_RESTORE = 0x8008;
constexpr USHORT SC_NEXTFRAME = 0x8009;
// The numbers continue in hexadecimal after a gap, from 0x8009 to 0x8010, and 0x8016 is unused
// before SC_HIDE. A range check on the first and last command would accept values that name
// nothing here.
constexpr USHORT SC_NEXTWINDOW = 0x8010;
constexpr USHORT SC_TASKMANAGER = 0x8011;
constexpr USHORT SC_HELPKEYS = 0x8012;
constexpr USHORT SC_HELPINDEX = 0x8013;
constexpr USHORT SC_HELPEXTENDED = 0x8014;
constexpr USHORT SC_SWITCHPANELIDS = 0x8015;
constexpr USHORT SC_HIDE = 0x8017;

// Accelerator flags (ACCEL.fs).
constexpr USHORT AF_CHAR = 0x0001;
// The kind bit says how ACCEL.key is read, and the shift-state bits are added to it. A virtual key
// pressed with Ctrl has fs = AF_VIRTUALKEY + AF_CONTROL = 0x0012.
constexpr USHORT AF_VIRTUALKEY = 0x0002;
constexpr USHORT AF_SCANCODE = 0x0004;
constexpr USHORT AF_SHIFT = 0x0008;
constexpr USHORT AF_CONTROL = 0x0010;
constexpr USHORT AF_ALT = 0x0020;
constexpr USHORT AF_LONEKEY = 0x0040;
// AF_SYSCOMMAND and AF_HELP choose the message that carries ACCEL.cmd: WM_SYSCOMMAND or WM_HELP.
// With neither bit the key produces WM_COMMAND.
constexpr USHORT AF_SYSCOMMAND = 0x0100;
constexpr USHORT AF_HELP = 0x0200;

// Presentation parameters.
constexpr ULONG PP_FOREGROUNDCOLOR = 1;
// Colour parameters come in pairs, the RGB form first and the colour-index form one higher. Up to
// PP_BORDERCOLORINDEX the index forms are even; from PP_ACTIVECOLOR (18) to
// PP_INACTIVETEXTBGNDCOLORINDEX (29) they are odd, and from PP_MENUFOREGROUNDCOLOR on odd again.
// Parity alone therefore does not tell the form.
constexpr ULONG PP_FOREGROUNDCOLORINDEX = 2;
constexpr ULONG PP_BACKGROUNDCOLOR = 3;
constexpr ULONG PP_BACKGROUNDCOLORINDEX = 4;
constexpr ULONG PP_HILITEFOREGROUNDCOLOR = 5;
constexpr ULONG PP_HILITEFOREGROUNDCOLORINDEX = 6;
constexpr ULONG PP_HILITEBACKGROUNDCOLOR = 7;
constexpr ULONG PP_HILITEBACKGROUNDCOLORINDEX = 8;
constexpr ULONG PP_DISABLEDFOREGROUNDCOLOR = 9;
constexpr ULONG PP_DISABLEDFOREGROUNDCOLORINDEX = 10;
constexpr ULONG PP_DISABLEDBACKGROUNDCOLOR = 11;
constexpr ULONG PP_DISABLEDBACKGROUNDCOLORINDEX = 12;
constexpr ULONG PP_BORDERCOLOR = 13;
constexpr ULONG PP_BORDERCOLORINDEX = 14;
constexpr ULONG PP_FONTNAMESIZE = 15;  // "points.face", e.g. "10.System Monospaced"
constexpr ULONG PP_FONTHANDLE = 16;
constexpr ULONG PP_ACTIVECOLOR = 18;
constexpr ULONG PP_ACTIVECOLORINDEX = 19;
constexpr ULONG PP_INACTIVECOLOR = 20;
constexpr ULONG PP_INACTIVECOLORINDEX = 21;
constexpr ULONG PP_ACTIVETEXTFGNDCOLOR = 22;
constexpr ULONG PP_ACTIVETEXTFGNDCOLORINDEX = 23;
constexpr ULONG PP_ACTIVETEXTBGNDCOLOR = 24;
constexpr ULONG PP_ACTIVETEXTBGNDCOLORINDEX = 25;
constexpr ULONG PP_INACTIVETEXTFGNDCOLOR = 26;
constexpr ULONG PP_INACTIVETEXTFGNDCOLORINDEX = 27;
constexpr ULONG PP_INACTIVETEXTBGNDCOLOR = 28;
constexpr ULONG PP_INACTIVETEXTBGNDCOLORINDEX = 29;
constexpr ULONG PP_SHADOW = 30;
constexpr ULONG PP_MENUFOREGROUNDCOLOR = 32;
constexpr ULONG PP_MENUFOREGROUNDCOLORINDEX = 33;
constexpr ULONG PP_MENUBACKGROUNDCOLOR = 34;
constexpr ULONG PP_MENUBACKGROUNDCOLORINDEX = 35;
constexpr ULONG PP_MENUHILITEFGNDCOLOR = 36;
constexpr ULONG PP_MENUHILITEFGNDCOLORINDEX = 37;
constexpr ULONG PP_MENUHILITEBGNDCOLOR = 38;
constexpr ULONG PP_MENUHILITEBGNDCOLORINDEX = 39;
constexpr ULONG PP_MENUDISABLEDFGNDCOLOR = 40;
constexpr ULONG PP_MENUDISABLEDFGNDCOLORINDEX = 41;
constexpr ULONG PP_MENUDISABLEDBGNDCOLOR = 42;
constexpr ULONG PP_MENUDISABLEDBGNDCOLORINDEX = 43;
constexpr ULONG PP_USER = 0x8000;

// WinQueryPresParam options. Without QPF_NOINHERIT the owner chain is searched
// (QPF_INHERIT names that default). An index parameter (QPF_ID1COLORINDEX,
// QPF_ID2COLORINDEX) found is returned as an RGB value; with QPF_PURERGBCOLOR
// a colour is brought to a pure colour of the device.
constexpr ULONG QPF_INHERIT = 0x0000;
constexpr ULONG QPF_NOINHERIT = 0x0001;
constexpr ULONG QPF_ID1COLORINDEX = 0x0002;
constexpr ULONG QPF_ID2COLORINDEX = 0x0004;
constexpr ULONG QPF_PURERGBCOLOR = 0x0008;
// The OR of the four nonzero options (1 + 2 + 4 + 8). A new option has to be added here as well,
// or a check against this mask will reject it.
constexpr ULONG QPF_VALIDFLAGS = 0x000F;

// System colours (WinQuerySysColor indexes).
constexpr LONG SYSCLR_SHADOWHILITEBGND = -50;
constexpr LONG SYSCLR_SHADOWHILITEFGND = -49;
constexpr LONG SYSCLR_SHADOWTEXT = -48;
constexpr LONG SYSCLR_ENTRYFIELD = -47;
constexpr LONG SYSCLR_MENUDISABLEDTEXT = -46;
constexpr LONG SYSCLR_MENUHILITE = -45;
constexpr LONG SYSCLR_MENUHILITEBGND = -44;
constexpr LONG SYSCLR_PAGEBACKGROUND = -43;
constexpr LONG SYSCLR_FIELDBACKGROUND = -42;
constexpr LONG SYSCLR_BUTTONLIGHT = -41;
constexpr LONG SYSCLR_BUTTONMIDDLE = -40;
constexpr LONG SYSCLR_BUTTONDARK = -39;
constexpr LONG SYSCLR_BUTTONDEFAULT = -38;
constexpr LONG SYSCLR_TITLEBOTTOM = -37;
constexpr LONG SYSCLR_SHADOW = -36;
constexpr LONG SYSCLR_ICONTEXT = -35;
constexpr LONG SYSCLR_DIALOGBACKGROUND = -34;
constexpr LONG SYSCLR_HILITEFOREGROUND = -33;
constexpr LONG SYSCLR_HILITEBACKGROUND = -32;
constexpr LONG SYSCLR_INACTIVETITLETEXTBGND = -31;
constexpr LONG SYSCLR_ACTIVETITLETEXTBGND = -30;
constexpr LONG SYSCLR_INACTIVETITLETEXT = -29;
constexpr LONG SYSCLR_ACTIVETITLETEXT = -28;
constexpr LONG SYSCLR_OUTPUTTEXT = -27;
constexpr LONG SYSCLR_WINDOWSTATICTEXT = -26;
constexpr LONG SYSCLR_SCROLLBAR = -25;
constexpr LONG SYSCLR_BACKGROUND = -24;
constexpr LONG SYSCLR_ACTIVETITLE = -23;
constexpr LONG SYSCLR_INACTIVETITLE = -22;
constexpr LONG SYSCLR_MENU = -21;
constexpr LONG SYSCLR_WINDOW = -20;
constexpr LONG SYSCLR_WINDOWFRAME = -19;
constexpr LONG SYSCLR_MENUTEXT = -18;
constexpr LONG SYSCLR_WINDOWTEXT = -17;
constexpr LONG SYSCLR_TITLETEXT = -16;
constexpr LONG SYSCLR_ACTIVEBORDER = -15;
constexpr LONG SYSCLR_INACTIVEBORDER = -14;
constexpr LONG SYSCLR_APPWORKSPACE = -13;
constexpr LONG SYSCLR_HELPBACKGROUND = -12;
constexpr LONG SYSCLR_HELPTEXT = -11;
constexpr LONG SYSCLR_HELPHILITE = -10;
// The number of system colours: the indexes run without a gap from -50 to -10, which makes 41.
// Adding 50 to an index gives a table position from 0 to 40. A new colour has to extend the run
// and this count together.
constexpr LONG SYSCLR_CSYSCOLORS = 41;

// Colour indexes of the default logical colour table.
constexpr LONG CLR_ERROR = -255;
// The special indexes are negative, so their top byte is 0xFF and they cannot be confused with an
// RGB value, whose top byte is zero. They also stay clear of the SYSCLR_* range from -50 to -10.
constexpr LONG CLR_FALSE = -5;
constexpr LONG CLR_TRUE = -4;
constexpr LONG CLR_DEFAULT = -3;
constexpr LONG CLR_WHITE = -2;
constexpr LONG CLR_BLACK = -1;
constexpr LONG CLR_BACKGROUND = 0;
// Small positive indexes are also valid RGB numbers: 1 is CLR_BLUE in index mode but a nearly
// black blue in RGB mode. The colour-table mode in force decides which is meant.
constexpr LONG CLR_BLUE = 1;
constexpr LONG CLR_RED = 2;
constexpr LONG CLR_PINK = 3;
constexpr LONG CLR_GREEN = 4;
constexpr LONG CLR_CYAN = 5;
constexpr LONG CLR_YELLOW = 6;
constexpr LONG CLR_NEUTRAL = 7;
constexpr LONG CLR_DARKGRAY = 8;
// Adding 8 to a basic colour gives its darker partner: CLR_BLUE (1) becomes 9 and CLR_CYAN (5)
// becomes 13. By the same step CLR_YELLOW (6) leads to CLR_BROWN (14).
constexpr LONG CLR_DARKBLUE = 9;
constexpr LONG CLR_DARKRED = 10;
constexpr LONG CLR_DARKPINK = 11;
constexpr LONG CLR_DARKGREEN = 12;
constexpr LONG CLR_DARKCYAN = 13;
constexpr LONG CLR_BROWN = 14;
constexpr LONG CLR_PALEGRAY = 15;

// RGB colours are 0x00RRGGBB.
constexpr LONG RGB_BLACK = 0x00000000;
constexpr LONG RGB_WHITE = 0x00FFFFFF;
constexpr LONG RGB_RED = 0x00FF0000;
constexpr LONG RGB_GREEN = 0x0000FF00;
constexpr LONG RGB_BLUE = 0x000000FF;

// GpiCreateLogColorTable.
constexpr ULONG LCOL_RESET = 0x0001;
constexpr ULONG LCOL_REALIZABLE = 0x0002;
constexpr ULONG LCOL_PURECOLOR = 0x0004;
constexpr LONG LCOLF_DEFAULT = 0;
// Unlike the LCOL_* options, the LCOLF_* formats are numbers. LCOLF_INDRGB takes pairs of index
// and RGB value, LCOLF_CONSECRGB takes RGB values for consecutive indexes from a start index, and
// LCOLF_RGB makes every colour an RGB value itself.
constexpr LONG LCOLF_INDRGB = 1;
constexpr LONG LCOLF_CONSECRGB = 2;
constexpr LONG LCOLF_RGB = 3;

// GpiBox control.
constexpr LONG DRO_FILL = 1;
constexpr LONG DRO_OUTLINE = 2;
// Equal to DRO_FILL plus DRO_OUTLINE, so the interior and the outline can each be tested as a bit.
constexpr LONG DRO_OUTLINEFILL = 3;

// GPI results.
constexpr LONG GPI_ERROR = 0;
// GPI_ALTERROR is -1 and so counts as true. A plain truth test of a result catches GPI_ERROR only.
constexpr LONG GPI_OK = 1;
constexpr LONG GPI_ALTERROR = -1;

// Window-system error codes (WinGetLastError, low 16 bits).
constexpr USHORT SEVERITY_NOERROR = 0x0000;
constexpr USHORT SEVERITY_WARNING = 0x0004;
// The severity goes into the high half of an ERRORID and the code into the low half:
// MAKEERRORID(SEVERITY_ERROR, PMERR_INVALID_HWND) is 0x00081001. Take the code out with
// ERRORIDERROR before comparing it with a PMERR_* value.
constexpr USHORT SEVERITY_ERROR = 0x0008;
constexpr USHORT SEVERITY_SEVERE = 0x000C;
constexpr USHORT PMERR_OK = 0x0000;
constexpr USHORT PMERR_INVALID_HWND = 0x1001;
constexpr USHORT PMERR_INVALID_HMQ = 0x1002;
constexpr USHORT PMERR_PARAMETER_OUT_OF_RANGE = 0x1003;
constexpr USHORT PMERR_CALL_FROM_WRONG_THREAD = 0x1009;
constexpr USHORT PMERR_RESOURCE_NOT_FOUND = 0x100A;
constexpr USHORT PMERR_INVALID_STRING_PARM = 0x100B;
constexpr USHORT PMERR_HEAP_OUT_OF_MEMORY = 0x1011;
constexpr USHORT PMERR_QUEUE_TOO_LARGE = 0x1018;
constexpr USHORT PMERR_INVALID_FLAG = 0x1019;
constexpr USHORT PMERR_INVALID_HACCEL = 0x101A;
constexpr USHORT PMERR_INVALID_HPTR = 0x101B;
constexpr USHORT PMERR_INVALID_HENUM = 0x101C;
constexpr USHORT PMERR_NO_MSG_QUEUE = 0x1036;
// The codes are not listed in numeric order, so search the whole list for a value before adding
// one.
constexpr USHORT PMERR_NOT_IN_A_PM_SESSION = 0x1034;
constexpr USHORT PMERR_ALREADY_IN_USE = 0x1040;
constexpr USHORT PMERR_INVALID_PARAMETERS = 0x1208;
constexpr USHORT PMERR_INVALID_HAB = 0x1207;
constexpr USHORT PMERR_INVALID_HPS = 0x207F;
constexpr USHORT PMERR_INVALID_WINDOW = 0x1206;
constexpr USHORT PMERR_WINDOW_NOT_LOCKED = 0x1007;
constexpr USHORT PMERR_INVALID_CLASS = 0x1205;
constexpr USHORT PMERR_INVALID_TIMER = 0x1214;
constexpr USHORT PMERR_CREATE_FAILED = 0x1215;

// Timers: ids from TID_USERMAX down belong to the system.
constexpr ULONG TID_USERMAX = 0x7FFF;
// The system's timer ids count down from 0xFFFF and lie above TID_USERMAX, so an application id of
// 0x7FFF or less cannot coincide with them.
constexpr ULONG TID_CURSOR = 0xFFFF;
constexpr ULONG TID_SCROLL = 0xFFFE;
constexpr ULONG TID_FLASHWINDOW = 0xFFFD;

// WinQuerySysValue indexes (those the look and the controls read).
constexpr LONG SV_CXSCREEN = 20;
constexpr LONG SV_CYSCREEN = 21;
// The width belongs to the vertical scroll bar and the height to the horizontal one; in both cases
// it is the bar's thickness.
constexpr LONG SV_CXVSCROLL = 22;
constexpr LONG SV_CYHSCROLL = 23;
constexpr LONG SV_CYTITLEBAR = 30;
constexpr LONG SV_CYMENU = 31;
constexpr LONG SV_CXBORDER = 4;
constexpr LONG SV_CYBORDER = 5;
constexpr LONG SV_CXDLGFRAME = 8;
constexpr LONG SV_CYDLGFRAME = 9;
constexpr LONG SV_DBLCLKTIME = 1;
constexpr LONG SV_CTIMERS = 45;
constexpr LONG SV_CELLUNITS = 200;  // ours: TRUE when one unit is one character cell

// System pointers (WinQuerySysPointer).
constexpr LONG SPTR_ARROW = 1;
constexpr LONG SPTR_TEXT = 2;
constexpr LONG SPTR_WAIT = 3;
constexpr LONG SPTR_APPICON = 15;
// The message-box icons are numbered in another order than these pointers: question, exclamation,
// asterisk and hand are 0x10 to 0x40, but their pointers are 17, 19, 16 and 18. Mapping one to the
// other takes a table or a switch, not arithmetic.
constexpr LONG SPTR_ICONINFORMATION = 16;
constexpr LONG SPTR_ICONQUESTION = 17;
constexpr LONG SPTR_ICONERROR = 18;
constexpr LONG SPTR_ICONWARNING = 19;

// Path length the file dialog and the base services agree on.
constexpr ULONG CCHMAXPATH = 260;
