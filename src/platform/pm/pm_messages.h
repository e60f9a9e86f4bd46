#pragma once
// Message numbers of the window system and its built-in controls, with the
// notification codes and reply values that travel with them.
#include "platform/pm/pm_types.h"

// Window messages.
constexpr ULONG WM_NULL = 0x0000;
constexpr ULONG WM_CREATE = 0x0001;  // mp1 control data, mp2 PCREATESTRUCT; TRUE aborts
constexpr ULONG WM_DESTROY = 0x0002;
constexpr ULONG WM_ENABLE = 0x0004;  // mp1 TRUE when enabled
constexpr ULONG WM_SHOW = 0x0005;    // mp1 TRUE when shown
constexpr ULONG WM_MOVE = 0x0006;
constexpr ULONG WM_SIZE = 0x0007;  // mp1 old cx/cy, mp2 new cx/cy (low/high)
constexpr ULONG WM_ADJUSTWINDOWPOS = 0x0008;  // mp1 PSWP, may be changed
constexpr ULONG WM_CALCVALIDRECTS = 0x0009;
constexpr ULONG WM_SETWINDOWPARAMS = 0x000A;    // mp1 PWNDPARAMS
constexpr ULONG WM_QUERYWINDOWPARAMS = 0x000B;  // mp1 PWNDPARAMS
constexpr ULONG WM_HITTEST = 0x000C;
constexpr ULONG WM_ACTIVATE = 0x000D;  // mp1 TRUE when activated, mp2 the window
constexpr ULONG WM_SETFOCUS = 0x000F;  // mp1 the other window, mp2 TRUE when gaining
constexpr ULONG WM_SETSELECTION = 0x0010;  // mp1 TRUE when selected
constexpr ULONG WM_PPAINT = 0x0011;
constexpr ULONG WM_PSETFOCUS = 0x0012;
constexpr ULONG WM_PSYSCOLORCHANGE = 0x0013;
constexpr ULONG WM_PSIZE = 0x0014;
constexpr ULONG WM_PACTIVATE = 0x0015;
constexpr ULONG WM_PCONTROL = 0x0016;
constexpr ULONG WM_COMMAND = 0x0020;     // mp1 command, mp2 source (low) and pointer flag (high)
constexpr ULONG WM_SYSCOMMAND = 0x0021;  // as WM_COMMAND
constexpr ULONG WM_HELP = 0x0022;        // as WM_COMMAND
constexpr ULONG WM_PAINT = 0x0023;
constexpr ULONG WM_TIMER = 0x0024;  // mp1 timer id
constexpr ULONG WM_SEM1 = 0x0025;
constexpr ULONG WM_SEM2 = 0x0026;
constexpr ULONG WM_SEM3 = 0x0027;
constexpr ULONG WM_SEM4 = 0x0028;
constexpr ULONG WM_CLOSE = 0x0029;
constexpr ULONG WM_QUIT = 0x002A;
constexpr ULONG WM_SYSCOLORCHANGE = 0x002B;
constexpr ULONG WM_SYSVALUECHANGED = 0x002D;
constexpr ULONG WM_APPTERMINATENOTIFY = 0x002E;
constexpr ULONG WM_PRESPARAMCHANGED = 0x002F;  // mp1 the presentation parameter id
constexpr ULONG WM_CONTROL = 0x0030;  // mp1 id (low) and notification code (high), mp2 data
constexpr ULONG WM_VSCROLL = 0x0031;  // mp1 id, mp2 position (low) and SB_* code (high)
constexpr ULONG WM_HSCROLL = 0x0032;
constexpr ULONG WM_INITMENU = 0x0033;
constexpr ULONG WM_MENUSELECT = 0x0034;
constexpr ULONG WM_MENUEND = 0x0035;
constexpr ULONG WM_DRAWITEM = 0x0036;
constexpr ULONG WM_MEASUREITEM = 0x0037;
constexpr ULONG WM_CONTROLPOINTER = 0x0038;
constexpr ULONG WM_QUERYDLGCODE = 0x003A;  // reply DLGC_* bits
constexpr ULONG WM_INITDLG = 0x003B;  // mp1 focus window, mp2 create parameters
constexpr ULONG WM_SUBSTITUTESTRING = 0x003C;
constexpr ULONG WM_MATCHMNEMONIC = 0x003D;  // mp1 the character; reply TRUE on a match
constexpr ULONG WM_SAVEAPPLICATION = 0x003E;
constexpr ULONG WM_FLASHWINDOW = 0x0040;
constexpr ULONG WM_FORMATFRAME = 0x0041;
constexpr ULONG WM_UPDATEFRAME = 0x0042;  // mp1 FCF_* flags
constexpr ULONG WM_FOCUSCHANGE = 0x0043;  // mp1 the other window, mp2 FC_* (low) and TRUE when gaining (high)
constexpr ULONG WM_SETBORDERSIZE = 0x0044;
constexpr ULONG WM_TRACKFRAME = 0x0045;
constexpr ULONG WM_MINMAXFRAME = 0x0046;
constexpr ULONG WM_SETICON = 0x0047;
constexpr ULONG WM_QUERYICON = 0x0048;
constexpr ULONG WM_SETACCELTABLE = 0x0049;
constexpr ULONG WM_QUERYACCELTABLE = 0x004A;
constexpr ULONG WM_TRANSLATEACCEL = 0x004B;  // mp1 PQMSG; reply TRUE when translated
constexpr ULONG WM_QUERYTRACKINFO = 0x004C;  // mp1 TF_* flags, mp2 PTRACKINFO to fill
constexpr ULONG WM_QUERYBORDERSIZE = 0x004D;
constexpr ULONG WM_NEXTMENU = 0x004E;
constexpr ULONG WM_ERASEBACKGROUND = 0x004F;
constexpr ULONG WM_QUERYFRAMEINFO = 0x0050;
constexpr ULONG WM_QUERYFOCUSCHAIN = 0x0051;
constexpr ULONG WM_OWNERPOSCHANGE = 0x0052;
constexpr ULONG WM_CALCFRAMERECT = 0x0053;
constexpr ULONG WM_WINDOWPOSCHANGED = 0x0055;
constexpr ULONG WM_ADJUSTFRAMEPOS = 0x0056;
constexpr ULONG WM_QUERYFRAMECTLCOUNT = 0x0059;
constexpr ULONG WM_QUERYHELPINFO = 0x005B;
constexpr ULONG WM_SETHELPINFO = 0x005C;
constexpr ULONG WM_ERROR = 0x005D;
constexpr ULONG WM_REALIZEPALETTE = 0x005E;

// Mouse and keyboard. Button messages: mp1 pointer position (x low, y high)
// in window coordinates, mp2 hit-test result (low) and KC_* flags (high).
constexpr ULONG WM_MOUSEFIRST = 0x0070;
constexpr ULONG WM_MOUSEMOVE = 0x0070;
constexpr ULONG WM_BUTTON1DOWN = 0x0071;
constexpr ULONG WM_BUTTON1UP = 0x0072;
constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
constexpr ULONG WM_BUTTON2DOWN = 0x0074;
constexpr ULONG WM_BUTTON2UP = 0x0075;
constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
constexpr ULONG WM_BUTTON3DOWN = 0x0077;
constexpr ULONG WM_BUTTON3UP = 0x0078;
constexpr ULONG WM_BUTTON3DBLCLK = 0x0079;
constexpr ULONG WM_MOUSELAST = 0x0079;
// mp1: KC_* flags (low 16), repeat count (bits 16-23), scan code (bits 24-31);
// mp2: character (low 16), virtual key (high 16).
//
// The character (with KC_CHAR) is in the run's code page (WinQueryCp): in
// code page 850 a byte; in UTF-8 (1208) a Unicode code point, one WM_CHAR
// per code point, so a combining mark or the second code point of an emoji
// sequence comes as a message of its own and joins the character before it
// in the text. A code point of the Basic Multilingual Plane is the low 16
// bits of mp2, as it always was. A character beyond U+FFFF cannot be: the
// low 16 bits then hold U+FFFD, which no mnemonic or accelerator matches,
// and the whole code point travels in bits 32-63 of mp2 (message
// parameters are 64 bits wide). CHARFROMMP reads the character either way;
// MPFROMCHARVK builds mp2.
constexpr ULONG WM_CHAR = 0x007A;
constexpr ULONG WM_VIOCHAR = 0x007B;
constexpr ULONG WM_JOURNALNOTIFY = 0x007C;
constexpr ULONG WM_MOUSEMAP = 0x007D;
constexpr ULONG WM_VRNDISABLED = 0x007E;
constexpr ULONG WM_VRNENABLED = 0x007F;
constexpr ULONG WM_EXTMOUSEFIRST = 0x0410;
constexpr ULONG WM_CHORD = 0x0410;
constexpr ULONG WM_BUTTON1MOTIONSTART = 0x0411;
constexpr ULONG WM_BUTTON1MOTIONEND = 0x0412;
constexpr ULONG WM_BUTTON1CLICK = 0x0413;
constexpr ULONG WM_BUTTON2MOTIONSTART = 0x0414;
constexpr ULONG WM_BUTTON2MOTIONEND = 0x0415;
constexpr ULONG WM_BUTTON2CLICK = 0x0416;
constexpr ULONG WM_BUTTON3MOTIONSTART = 0x0417;
constexpr ULONG WM_BUTTON3MOTIONEND = 0x0418;
constexpr ULONG WM_BUTTON3CLICK = 0x0419;
constexpr ULONG WM_BEGINDRAG = 0x0420;
constexpr ULONG WM_ENDDRAG = 0x0421;
constexpr ULONG WM_SINGLESELECT = 0x0422;
constexpr ULONG WM_OPEN = 0x0423;
constexpr ULONG WM_CONTEXTMENU = 0x0424;
constexpr ULONG WM_CONTEXTHELP = 0x0425;
constexpr ULONG WM_TEXTEDIT = 0x0426;
constexpr ULONG WM_BEGINSELECT = 0x0427;
constexpr ULONG WM_ENDSELECT = 0x0428;
constexpr ULONG WM_EXTMOUSELAST = 0x0428;
// The pointer wheel: mp1 pointer position, mp2 notches (low, signed; positive
// away from the user) and KC_* flags (high). Ours; sent to the window under
// the pointer, which may turn it into scrolling.
constexpr ULONG WM_MOUSEWHEEL = 0x0430;

constexpr ULONG WM_USER = 0x1000;

// WM_FOCUSCHANGE flags (low 16 bits of mp2).
constexpr USHORT FC_NOSETFOCUS = 0x0001;
constexpr USHORT FC_NOLOSEFOCUS = 0x0002;
constexpr USHORT FC_NOSETACTIVE = 0x0004;
constexpr USHORT FC_NOLOSEACTIVE = 0x0008;
constexpr USHORT FC_NOSETSELECTION = 0x0010;
constexpr USHORT FC_NOLOSESELECTION = 0x0020;
constexpr USHORT FC_NOBRINGTOTOP = FC_NOSETFOCUS;
constexpr USHORT FC_NOBRINGTOPFIRSTWINDOW = FC_NOSETFOCUS;

// WNDPARAMS.fsStatus.
constexpr ULONG WPM_TEXT = 0x0001;
constexpr ULONG WPM_CTLDATA = 0x0002;
constexpr ULONG WPM_PRESPARAMS = 0x0004;
constexpr ULONG WPM_CCHTEXT = 0x0008;
constexpr ULONG WPM_CBCTLDATA = 0x0010;
constexpr ULONG WPM_CBPRESPARAMS = 0x0020;

// Hit-test results.
constexpr LONG HT_NORMAL = 0;
constexpr LONG HT_TRANSPARENT = -1;
constexpr LONG HT_DISCARD = -2;
constexpr LONG HT_ERROR = -3;

// Dialog codes (reply to WM_QUERYDLGCODE).
constexpr ULONG DLGC_ENTRYFIELD = 0x0001;
constexpr ULONG DLGC_BUTTON = 0x0002;
constexpr ULONG DLGC_RADIOBUTTON = 0x0004;
constexpr ULONG DLGC_STATIC = 0x0008;
constexpr ULONG DLGC_DEFAULT = 0x0010;
constexpr ULONG DLGC_PUSHBUTTON = 0x0020;
constexpr ULONG DLGC_CHECKBOX = 0x0040;
constexpr ULONG DLGC_SCROLLBAR = 0x0080;
constexpr ULONG DLGC_MENU = 0x0100;
constexpr ULONG DLGC_TABONCLICK = 0x0200;
constexpr ULONG DLGC_MLE = 0x0400;

// Buttons.
constexpr ULONG BM_CLICK = 0x0120;
constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
constexpr ULONG BM_QUERYHILITE = 0x0122;
constexpr ULONG BM_SETHILITE = 0x0123;
constexpr ULONG BM_QUERYCHECK = 0x0124;
constexpr ULONG BM_SETCHECK = 0x0125;
constexpr ULONG BM_SETDEFAULT = 0x0126;
constexpr ULONG BM_AUTOSIZE = 0x0128;
constexpr USHORT BN_CLICKED = 1;
constexpr USHORT BN_DBLCLICKED = 2;
constexpr USHORT BN_PAINT = 3;

// Entry fields.
constexpr ULONG EM_QUERYCHANGED = 0x0140;
constexpr ULONG EM_QUERYSEL = 0x0141;
constexpr ULONG EM_SETSEL = 0x0142;
constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
constexpr ULONG EM_CUT = 0x0144;
constexpr ULONG EM_COPY = 0x0145;
constexpr ULONG EM_CLEAR = 0x0146;
constexpr ULONG EM_PASTE = 0x0147;
constexpr ULONG EM_QUERYFIRSTCHAR = 0x0148;
constexpr ULONG EM_SETFIRSTCHAR = 0x0149;
constexpr ULONG EM_QUERYREADONLY = 0x014A;
constexpr ULONG EM_SETREADONLY = 0x014B;
constexpr ULONG EM_SETINSERTMODE = 0x014C;
constexpr USHORT EN_SETFOCUS = 0x0001;
constexpr USHORT EN_KILLFOCUS = 0x0002;
constexpr USHORT EN_CHANGE = 0x0004;
constexpr USHORT EN_SCROLL = 0x0008;
constexpr USHORT EN_MEMERROR = 0x0010;
constexpr USHORT EN_OVERFLOW = 0x0020;
constexpr USHORT EN_INSERTMODETOGGLE = 0x0040;

// List boxes.
constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
constexpr ULONG LM_INSERTITEM = 0x0161;
constexpr ULONG LM_SETTOPINDEX = 0x0162;
constexpr ULONG LM_DELETEITEM = 0x0163;
constexpr ULONG LM_SELECTITEM = 0x0164;
constexpr ULONG LM_QUERYSELECTION = 0x0165;
constexpr ULONG LM_SETITEMTEXT = 0x0166;
constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
constexpr ULONG LM_SETITEMHANDLE = 0x0169;
constexpr ULONG LM_QUERYITEMHANDLE = 0x016A;
constexpr ULONG LM_SEARCHSTRING = 0x016B;
constexpr ULONG LM_SETITEMHEIGHT = 0x016C;
constexpr ULONG LM_QUERYTOPINDEX = 0x016D;
constexpr ULONG LM_DELETEALL = 0x016E;
// mp1 PLBOXINFO, mp2 an array of ulItemCount texts (PSZ; null is empty).
// Inserts them from lItemIndex on in their order (LIT_END appends; with
// LIT_SORTASCENDING/LIT_SORTDESCENDING each goes to its sorted place) and
// answers how many were inserted: fewer when the list fills up or memory
// runs out, the rest are not.
// With LBI_LENGTHS in reserved, mp1 points to the info of an
// LBOXINFOLENGTHS that also gives each text's length in bytes: the list
// measures none, and the texts need not end in a NUL; reserved2 is then the
// bytes that the texts of this insert and of those to follow are expected
// to take in all, a hint for the room to make (0: not known).
constexpr ULONG LM_INSERTMULTITEMS = 0x016F;
struct LBOXINFO {
  LONG lItemIndex;
  ULONG ulItemCount;
  ULONG reserved;  // 0 or LBI_LENGTHS
  ULONG reserved2;
};
using PLBOXINFO = LBOXINFO*;
constexpr ULONG LBI_LENGTHS = 0x0001;
struct LBOXINFOLENGTHS {
  LBOXINFO info;
  const ULONG* pulItemLengths;  // ulItemCount lengths
};
constexpr USHORT LN_SELECT = 1;
constexpr USHORT LN_SETFOCUS = 2;
constexpr USHORT LN_KILLFOCUS = 3;
constexpr USHORT LN_SCROLL = 4;
constexpr USHORT LN_ENTER = 5;
constexpr SHORT LIT_CURSOR = -4;
constexpr SHORT LIT_ERROR = -3;
constexpr SHORT LIT_MEMERROR = -2;
constexpr SHORT LIT_NONE = -1;
constexpr SHORT LIT_FIRST = -1;
constexpr SHORT LIT_END = -1;
constexpr SHORT LIT_SORTASCENDING = -2;
constexpr SHORT LIT_SORTDESCENDING = -3;
// LM_SEARCHSTRING commands (low 16 bits of mp1).
constexpr USHORT LSS_SUBSTRING = 0x0001;
constexpr USHORT LSS_PREFIX = 0x0002;
constexpr USHORT LSS_CASESENSITIVE = 0x0004;

// Combo boxes (they also answer the entry-field and list-box messages).
constexpr ULONG CBM_SHOWLIST = 0x0170;
constexpr ULONG CBM_HILITE = 0x0171;
constexpr ULONG CBM_ISLISTSHOWING = 0x0172;
constexpr USHORT CBN_EFCHANGE = 1;
constexpr USHORT CBN_EFSCROLL = 2;
constexpr USHORT CBN_MEMERROR = 3;
constexpr USHORT CBN_LBSELECT = 4;
constexpr USHORT CBN_LBSCROLL = 5;
constexpr USHORT CBN_SHOWLIST = 6;
constexpr USHORT CBN_ENTER = 7;

// Menus.
constexpr ULONG MM_INSERTITEM = 0x0180;
constexpr ULONG MM_DELETEITEM = 0x0181;
constexpr ULONG MM_QUERYITEM = 0x0182;
constexpr ULONG MM_SETITEM = 0x0183;
constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
constexpr ULONG MM_STARTMENUMODE = 0x0185;
constexpr ULONG MM_ENDMENUMODE = 0x0186;
constexpr ULONG MM_REMOVEITEM = 0x0188;
constexpr ULONG MM_SELECTITEM = 0x0189;
constexpr ULONG MM_QUERYSELITEMID = 0x018A;
constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
constexpr ULONG MM_QUERYITEMTEXTLENGTH = 0x018C;
constexpr ULONG MM_SETITEMHANDLE = 0x018D;
constexpr ULONG MM_SETITEMTEXT = 0x018E;
constexpr ULONG MM_ITEMPOSITIONFROMID = 0x018F;
constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0190;
constexpr ULONG MM_QUERYITEMATTR = 0x0191;
constexpr ULONG MM_SETITEMATTR = 0x0192;
constexpr ULONG MM_ISITEMVALID = 0x0193;
constexpr ULONG MM_QUERYITEMRECT = 0x0194;
constexpr ULONG MM_QUERYDEFAULTITEMID = 0x0431;
constexpr ULONG MM_SETDEFAULTITEMID = 0x0432;
constexpr SHORT MIT_END = -1;
constexpr SHORT MIT_NONE = -1;
constexpr SHORT MIT_MEMERROR = -1;
constexpr SHORT MIT_ERROR = -1;
constexpr SHORT MIT_FIRST = -2;
constexpr SHORT MIT_LAST = -3;

// Scroll bars.
constexpr ULONG SBM_SETSCROLLBAR = 0x01A0;
constexpr ULONG SBM_SETPOS = 0x01A1;
constexpr ULONG SBM_QUERYPOS = 0x01A2;
constexpr ULONG SBM_QUERYRANGE = 0x01A3;
constexpr ULONG SBM_SETTHUMBSIZE = 0x01A6;
constexpr USHORT SB_LINEUP = 1;
constexpr USHORT SB_LINEDOWN = 2;
constexpr USHORT SB_LINELEFT = 1;
constexpr USHORT SB_LINERIGHT = 2;
constexpr USHORT SB_PAGEUP = 3;
constexpr USHORT SB_PAGEDOWN = 4;
constexpr USHORT SB_PAGELEFT = 3;
constexpr USHORT SB_PAGERIGHT = 4;
constexpr USHORT SB_SLIDERTRACK = 5;
constexpr USHORT SB_SLIDERPOSITION = 6;
constexpr USHORT SB_ENDSCROLL = 7;

// Multi-line entry fields.
constexpr ULONG MLM_SETTEXTLIMIT = 0x01B0;
constexpr ULONG MLM_QUERYTEXTLIMIT = 0x01B1;
constexpr ULONG MLM_SETFORMATRECT = 0x01B2;
constexpr ULONG MLM_QUERYFORMATRECT = 0x01B3;
constexpr ULONG MLM_SETWRAP = 0x01B4;
constexpr ULONG MLM_QUERYWRAP = 0x01B5;
constexpr ULONG MLM_SETTABSTOP = 0x01B6;
constexpr ULONG MLM_QUERYTABSTOP = 0x01B7;
constexpr ULONG MLM_SETREADONLY = 0x01B8;
constexpr ULONG MLM_QUERYREADONLY = 0x01B9;
constexpr ULONG MLM_QUERYCHANGED = 0x01BA;
constexpr ULONG MLM_SETCHANGED = 0x01BB;
constexpr ULONG MLM_QUERYLINECOUNT = 0x01BC;
constexpr ULONG MLM_CHARFROMLINE = 0x01BD;
constexpr ULONG MLM_LINEFROMCHAR = 0x01BE;
constexpr ULONG MLM_QUERYLINELENGTH = 0x01BF;
constexpr ULONG MLM_QUERYTEXTLENGTH = 0x01C0;
constexpr ULONG MLM_FORMAT = 0x01C1;
constexpr ULONG MLM_SETIMPORTEXPORT = 0x01C2;
constexpr ULONG MLM_IMPORT = 0x01C3;
constexpr ULONG MLM_EXPORT = 0x01C4;
constexpr ULONG MLM_DELETE = 0x01C6;
constexpr ULONG MLM_QUERYFORMATLINELENGTH = 0x01C7;
constexpr ULONG MLM_QUERYFORMATTEXTLENGTH = 0x01C8;
constexpr ULONG MLM_INSERT = 0x01C9;
constexpr ULONG MLM_SETSEL = 0x01CA;
constexpr ULONG MLM_QUERYSEL = 0x01CB;
constexpr ULONG MLM_QUERYSELTEXT = 0x01CC;
constexpr ULONG MLM_QUERYUNDO = 0x01CD;
constexpr ULONG MLM_UNDO = 0x01CE;
constexpr ULONG MLM_RESETUNDO = 0x01CF;
constexpr ULONG MLM_QUERYFONT = 0x01D0;
constexpr ULONG MLM_SETFONT = 0x01D1;
constexpr ULONG MLM_SETTEXTCOLOR = 0x01D2;
constexpr ULONG MLM_QUERYTEXTCOLOR = 0x01D3;
constexpr ULONG MLM_SETBACKCOLOR = 0x01D4;
constexpr ULONG MLM_QUERYBACKCOLOR = 0x01D5;
constexpr ULONG MLM_QUERYFIRSTCHAR = 0x01D6;
constexpr ULONG MLM_SETFIRSTCHAR = 0x01D7;
constexpr ULONG MLM_CUT = 0x01D8;
constexpr ULONG MLM_COPY = 0x01D9;
constexpr ULONG MLM_PASTE = 0x01DA;
constexpr ULONG MLM_CLEAR = 0x01DB;
constexpr ULONG MLM_ENABLEREFRESH = 0x01DC;
constexpr ULONG MLM_DISABLEREFRESH = 0x01DD;
constexpr ULONG MLM_SEARCH = 0x01DE;
constexpr ULONG MLM_QUERYIMPORTEXPORT = 0x01DF;
constexpr USHORT MLN_OVERFLOW = 0x0001;
constexpr USHORT MLN_PIXHORZOVERFLOW = 0x0002;
constexpr USHORT MLN_PIXVERTOVERFLOW = 0x0003;
constexpr USHORT MLN_TEXTOVERFLOW = 0x0004;
constexpr USHORT MLN_VSCROLL = 0x0005;
constexpr USHORT MLN_HSCROLL = 0x0006;
constexpr USHORT MLN_CHANGE = 0x0007;
constexpr USHORT MLN_SETFOCUS = 0x0008;
constexpr USHORT MLN_KILLFOCUS = 0x0009;
constexpr USHORT MLN_MARGIN = 0x000A;
constexpr USHORT MLN_SEARCHPAUSE = 0x000B;
constexpr USHORT MLN_MEMERROR = 0x000C;
constexpr USHORT MLN_UNDOOVERFLOW = 0x000D;
constexpr USHORT MLN_CLPBDFAIL = 0x000F;
// MLM_QUERYSEL first parameter.
constexpr ULONG MLFQS_MINMAXSEL = 0;
constexpr ULONG MLFQS_MINSEL = 1;
constexpr ULONG MLFQS_MAXSEL = 2;
constexpr ULONG MLFQS_ANCHORSEL = 3;
constexpr ULONG MLFQS_CURSORSEL = 4;
// MLM_SETIMPORTEXPORT formats.
constexpr ULONG MLFIE_CFTEXT = 0;
constexpr ULONG MLFIE_NOTRANS = 1;
constexpr ULONG MLFIE_WINFMT = 2;
constexpr ULONG MLFIE_RTF = 3;
// MLM_SEARCH options.
constexpr ULONG MLFSEARCH_CASESENSITIVE = 0x00000001;
constexpr ULONG MLFSEARCH_SELECTMATCH = 0x00000002;
constexpr ULONG MLFSEARCH_CHANGEALL = 0x00000004;

// Title bars.
constexpr ULONG TBM_SETHILITE = 0x01E3;
constexpr ULONG TBM_QUERYHILITE = 0x01E4;

// Help manager.
constexpr ULONG HM_MSG_BASE = 0x0220;
constexpr ULONG HM_DISMISS_WINDOW = 0x0221;
constexpr ULONG HM_DISPLAY_HELP = 0x0222;  // mp1 panel, mp2 HM_RESOURCEID or HM_PANELNAME
constexpr ULONG HM_EXT_HELP = 0x0223;
constexpr ULONG HM_SET_ACTIVE_WINDOW = 0x0224;
constexpr ULONG HM_LOAD_HELP_TABLE = 0x0225;
constexpr ULONG HM_CREATE_HELP_TABLE = 0x0226;
constexpr ULONG HM_SET_HELP_WINDOW_TITLE = 0x0227;
constexpr ULONG HM_SET_SHOW_PANEL_ID = 0x0228;
constexpr ULONG HM_REPLACE_USING_HELP = 0x0229;
constexpr ULONG HM_REPLACE_HELP_FOR_HELP = 0x0229;
constexpr ULONG HM_HELP_INDEX = 0x022A;
constexpr ULONG HM_HELP_CONTENTS = 0x022B;
constexpr ULONG HM_KEYS_HELP = 0x022C;
constexpr ULONG HM_SET_HELP_LIBRARY_NAME = 0x022D;
constexpr ULONG HM_ERROR = 0x022E;
constexpr ULONG HM_HELPSUBITEM_NOT_FOUND = 0x022F;
constexpr ULONG HM_QUERY_KEYS_HELP = 0x0230;  // to the active window; reply the keys-help panel
constexpr ULONG HM_TUTORIAL = 0x0231;
constexpr ULONG HM_EXT_HELP_UNDEFINED = 0x0232;
constexpr ULONG HM_ACTIONBAR_COMMAND = 0x0233;
constexpr ULONG HM_INFORM = 0x0234;
constexpr ULONG HM_RESOURCEID = 0;
constexpr ULONG HM_PANELNAME = 1;

// Direct manipulation (drag and drop).
constexpr ULONG DM_DISCARDOBJECT = 0x031F;
constexpr ULONG DM_PRINTOBJECT = 0x0320;
constexpr ULONG DM_DRAGOVERNOTIFY = 0x0321;
constexpr ULONG DM_RENDERFILE = 0x0322;
constexpr ULONG DM_FILERENDERED = 0x0323;
constexpr ULONG DM_DRAGERROR = 0x0324;
constexpr ULONG DM_EMPHASIZETARGET = 0x0325;
constexpr ULONG DM_DRAGFILECOMPLETE = 0x0326;
constexpr ULONG DM_RENDERPREPARE = 0x0327;
constexpr ULONG DM_RENDERCOMPLETE = 0x0328;
constexpr ULONG DM_RENDER = 0x0329;
constexpr ULONG DM_PRINT = 0x032A;
constexpr ULONG DM_ENDCONVERSATION = 0x032B;
constexpr ULONG DM_DROPHELP = 0x032C;
constexpr ULONG DM_DRAGLEAVE = 0x032D;
constexpr ULONG DM_DRAGOVER = 0x032E;
constexpr ULONG DM_DROP = 0x032F;
// DM_DRAGOVER reply: indicator (low) and default operation (high).
constexpr USHORT DOR_NODROP = 0;
constexpr USHORT DOR_DROP = 1;
constexpr USHORT DOR_NODROPOP = 2;
constexpr USHORT DOR_NEVERDROP = 3;
constexpr USHORT DO_COPYABLE = 0x0001;
constexpr USHORT DO_MOVEABLE = 0x0002;
constexpr USHORT DO_LINKABLE = 0x0004;
constexpr USHORT DO_DEFAULT = 0xBFFE;
constexpr USHORT DO_UNKNOWN = 0xBFFF;
constexpr USHORT DO_COPY = 0x0010;
constexpr USHORT DO_MOVE = 0x0020;
constexpr USHORT DO_LINK = 0x0018;
// DM_ENDCONVERSATION second parameter.
constexpr ULONG DMFL_TARGETSUCCESSFUL = 0x0001;
constexpr ULONG DMFL_TARGETFAIL = 0x0002;
