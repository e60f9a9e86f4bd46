/*
 * Writes two fixed texts, the command-line help and the version line, to a stream the caller
 * chooses. Both functions keep no state and leave the stream open. They return nothing, so a
 * caller that must know of a failed write has to ask the stream itself, with ferror after a flush.
 */
#include "internal/command_help.h"

#ifndef QUIPSY_VERSION
// Stands in when the build defines no version; --version then prints "quipsy unknown".
#define QUIPSY_VERSION "unknown"
#endif

// The text is one literal passed to fputs, not a printf format, so a % in it would print as it is.
// Its closing list of places repeats by hand the order that DefaultTagFileCandidates builds; a
// change to one needs the same change in the other.
void PrintCommandHelp(std::FILE* out) {
  std::fputs(
      "Usage: quipsy [/?] [/AUTO] [/JH3] [/CLIP] [/WORDWRAP[-|+]] [/LENGTH:n] [/PREFIX:str] [Tagfile]\n"
      "       quipsy --help | -h | --version\n"
      "\n"
      "Shows a tagline picked at random from Tagfile (one per line); you may pick another,\n"
      "edit it or apply effects, then write it to standard output or to a new jh?.rep file.\n"
      "\n"
      "Options start with / or - (the first one sets which), in any case; several may\n"
      "run together, as in /auto/jh3:\n"
      "  /?              open the window with the help on the command line; load no file\n"
      "  /AUTO           write a random tagline at once: no window, no display, no terminal\n"
      "  /JH3            write to the first free jh0.rep ... jh9.rep, not to standard output\n"
      "  /CLIP           put the tagline on the X11 clipboard instead of standard output\n"
      "  /WORDWRAP[-|+]  break the tagline into lines at white space (alone: toggle)\n"
      "  /LENGTH:n       the line width for word wrap and the justify effects (default 76)\n"
      "  /PREFIX:str     put str before every line written\n"
      "  //              end of options (-- with -): the next argument is the tag file\n"
      "  --help, -h      print this help;  --version  print the version\n"
      "\n"
      "Standard output gets lines ending in LF; a jh?.rep file gets CR LF.\n"
      "\n"
      "Exit status:\n"
      "  0  a tagline was written\n"
      "  1  the window was closed without writing\n"
      "  2  an error: a bad command line, no display or terminal to show the window on,\n"
      "     or with /AUTO an unreadable or empty tag file, no free jh?.rep, a failed write\n"
      "\n"
      "Without Tagfile, the first of these that exists is read:\n"
      "  $QUIPSY_TAGFILE\n"
      "  $XDG_DATA_HOME/quipsy/taglines.txt (default ~/.local/share/quipsy/taglines.txt)\n"
      "  the collection that comes with quipsy (PREFIX/share/quipsy/taglines.txt)\n",
      out);
}

// The literals are joined at compile time, so QUIPSY_VERSION must expand to a quoted string.
void PrintVersion(std::FILE* out) { std::fputs("quipsy " QUIPSY_VERSION "\n", out); }
