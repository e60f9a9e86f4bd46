#pragma once
// The controlling terminal as a device: /dev/tty opened for ncurses (never
// standard input or output), raw mode, the alternate screen and the mouse,
// and the terminal given back exactly as it was on every way out: Close, exit,
// a fatal signal, SIGINT/SIGTERM/SIGHUP from outside, and around SIGTSTP.
//
// While the screen is up, standard output and standard error that go to this
// same terminal are held back and written after the terminal is restored, so
// a tagline written before the program ends is not lost with the alternate
// screen. Redirected output is left alone.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tty {

// What the self-pipe carries from signal handlers and other threads.
enum class TerminalNote : char {
  Resized = 'W',    // SIGWINCH
  Continued = 'C',  // back from a stop: the screen must be drawn again
  Woken = 'K',      // Wake() from another thread
};

class TtyTerminal {
 public:
  TtyTerminal() = default;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;
  ~TtyTerminal() { Close(); }

  // False, with the terminal untouched, when there is no usable terminal.
  // Only one terminal can be open in a process.
  bool Open();
  void Close();
  bool IsOpen() const { return open; }

  int InputFd() const { return fd; }
  int NoteFd() const;  // readable when a TerminalNote waits
  // Reads one waiting note; false when none.
  bool ReadNote(TerminalNote& note);
  static void PostNote(TerminalNote note);

  // Rows and columns from the terminal itself.
  void QuerySize(int& columns, int& rows) const;
  // Tells ncurses the new size after a resize.
  void ApplySize(int columns, int rows);
  // After a stop: raw mode and the alternate screen again, everything redrawn.
  void Reenter();

  bool Utf8() const { return utf8; }
  bool MetaBit() const { return metaBit; }
  int Colours() const { return colours; }  // 0: monochrome
  int ColourPairs() const { return colourPairs; }
  bool HasMouse() const { return mouse; }

  // Writes bytes straight to the terminal (bell, clipboard sequences).
  void WriteRaw(const char* bytes, size_t length);

 private:
  bool open = false;
  int fd = -1;
  bool utf8 = false;
  bool metaBit = false;
  bool mouse = false;
  int colours = 0;
  int colourPairs = 0;
  std::string previousCtype;
};

}  // namespace tty
