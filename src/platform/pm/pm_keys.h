#pragma once
// Keyboard values of the window system: the flags of WM_CHAR and the
// virtual-key codes. Drivers fill them in; controls and accelerator tables
// read them.
#include <cstdint>

// WM_CHAR flags (low 16 bits of the first parameter).
constexpr uint16_t KC_NONE = 0x0000;
constexpr uint16_t KC_CHAR = 0x0001;
constexpr uint16_t KC_VIRTUALKEY = 0x0002;
constexpr uint16_t KC_SCANCODE = 0x0004;
constexpr uint16_t KC_SHIFT = 0x0008;
constexpr uint16_t KC_CTRL = 0x0010;
constexpr uint16_t KC_ALT = 0x0020;
constexpr uint16_t KC_KEYUP = 0x0040;
constexpr uint16_t KC_PREVDOWN = 0x0080;
constexpr uint16_t KC_LONEKEY = 0x0100;
constexpr uint16_t KC_DEADKEY = 0x0200;
constexpr uint16_t KC_COMPOSITE = 0x0400;
constexpr uint16_t KC_INVALIDCOMP = 0x0800;
constexpr uint16_t KC_TOGGLE = 0x1000;
constexpr uint16_t KC_INVALIDCHAR = 0x2000;

// Virtual keys (the high 16 bits of the second parameter of WM_CHAR).
constexpr uint16_t VK_BUTTON1 = 0x01;
constexpr uint16_t VK_BUTTON2 = 0x02;
constexpr uint16_t VK_BUTTON3 = 0x03;
constexpr uint16_t VK_BREAK = 0x04;
constexpr uint16_t VK_BACKSPACE = 0x05;
constexpr uint16_t VK_TAB = 0x06;
constexpr uint16_t VK_BACKTAB = 0x07;
constexpr uint16_t VK_NEWLINE = 0x08;
constexpr uint16_t VK_SHIFT = 0x09;
constexpr uint16_t VK_CTRL = 0x0A;
constexpr uint16_t VK_ALT = 0x0B;
constexpr uint16_t VK_ALTGRAF = 0x0C;
constexpr uint16_t VK_PAUSE = 0x0D;
constexpr uint16_t VK_CAPSLOCK = 0x0E;
constexpr uint16_t VK_ESC = 0x0F;
constexpr uint16_t VK_SPACE = 0x10;
constexpr uint16_t VK_PAGEUP = 0x11;
constexpr uint16_t VK_PAGEDOWN = 0x12;
constexpr uint16_t VK_END = 0x13;
constexpr uint16_t VK_HOME = 0x14;
constexpr uint16_t VK_LEFT = 0x15;
constexpr uint16_t VK_UP = 0x16;
constexpr uint16_t VK_RIGHT = 0x17;
constexpr uint16_t VK_DOWN = 0x18;
constexpr uint16_t VK_PRINTSCRN = 0x19;
constexpr uint16_t VK_INSERT = 0x1A;
constexpr uint16_t VK_DELETE = 0x1B;
constexpr uint16_t VK_SCRLLOCK = 0x1C;
constexpr uint16_t VK_NUMLOCK = 0x1D;
constexpr uint16_t VK_ENTER = 0x1E;  // the keypad's Enter
constexpr uint16_t VK_SYSRQ = 0x1F;
constexpr uint16_t VK_F1 = 0x20;
constexpr uint16_t VK_F2 = 0x21;
constexpr uint16_t VK_F3 = 0x22;
constexpr uint16_t VK_F4 = 0x23;
constexpr uint16_t VK_F5 = 0x24;
constexpr uint16_t VK_F6 = 0x25;
constexpr uint16_t VK_F7 = 0x26;
constexpr uint16_t VK_F8 = 0x27;
constexpr uint16_t VK_F9 = 0x28;
constexpr uint16_t VK_F10 = 0x29;
constexpr uint16_t VK_F11 = 0x2A;
constexpr uint16_t VK_F12 = 0x2B;
constexpr uint16_t VK_MENU = VK_F10;  // the key that enters the action bar
