#pragma once

// What an effect needs of a window: its text, read and replaced. The tagline
// combo box serves it in the program; tests use a plain string.
class TextHolder {
 public:
  virtual ~TextHolder() = default;
  // The current text, NUL-terminated, owned by the holder; null when the
  // text cannot be read (memory is short).
  virtual const char* GetText() = 0;
  // Replaces the text with a copy of `text`.
  virtual void SetText(const char* text) = 0;
};
