#pragma once
#include <cstddef>

// Character classes of the effects: those of the "C" locale over single
// bytes. Bytes 0x80..0xFF (the accented letters of code page 850) are neither
// letters nor white space and no case mapping changes them.

inline bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
inline bool IsLetter(unsigned char c) { return IsUpper(c) || IsLower(c); }
inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
inline unsigned char ToUpper(unsigned char c) { return IsLower(c) ? static_cast<unsigned char>(c - 0x20) : c; }
inline unsigned char ToLower(unsigned char c) { return IsUpper(c) ? static_cast<unsigned char>(c + 0x20) : c; }

// Position of the first white-space byte or of the NUL at or after p.
inline char* SkipWord(char* p) {
  while (*p != '\0' && !IsSpace(static_cast<unsigned char>(*p))) ++p;
  return p;
}
inline const char* SkipWord(const char* p) { return SkipWord(const_cast<char*>(p)); }

// Position of the first byte that is not white space (possibly the NUL).
inline char* SkipSpace(char* p) {
  while (IsSpace(static_cast<unsigned char>(*p))) ++p;
  return p;
}
inline const char* SkipSpace(const char* p) { return SkipSpace(const_cast<char*>(p)); }
