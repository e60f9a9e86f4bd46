#pragma once

// Turns the OS/2 command-line block (program name, NUL, argument text, NUL)
// into the argument count and vector the main routine takes.

// Owns the argument strings and the vector. The program keeps one for the
// whole run, since options such as the prefix point into its strings.
class ArgumentVector {
 public:
  ArgumentVector() = default;
  ~ArgumentVector();
  ArgumentVector(const ArgumentVector&) = delete;
  ArgumentVector& operator=(const ArgumentVector&) = delete;
  ArgumentVector(ArgumentVector&& other) noexcept;
  ArgumentVector& operator=(ArgumentVector&& other) noexcept;

  // 0 and null until a split succeeded; afterwards argc() >= 1 and
  // argv()[argc()] is null.
  int Argc() const { return argc; }
  char** Argv() const { return argv; }

 private:
  friend bool SplitCommandLine(const char* block, ArgumentVector& arguments);
  void Release();

  int argc = 0;
  char** argv = nullptr;
  char* strings = nullptr;  // every argument, NUL-terminated, back to back
};

// Argument 0 is the program name as it stands. The argument text is split at
// runs of space, tab, CR and LF outside double-quoted sections; the quotes
// are dropped, a section left open ends with the text, backslash + double
// quote gives a literal double quote, and every other backslash is literal.
// An argument of quotes alone is an empty argument. A null block gives only
// an empty argument 0.
// Returns false, and leaves `arguments` empty, when memory runs out.
bool SplitCommandLine(const char* block, ArgumentVector& arguments);
