// caracteres: the character classes that the suite's readers share, the
// board and plan readers, the command-line numbers and the outside solvers'
// words. Internal to the library and the programs; not installed.
#ifndef TINTARO_CARACTERES_H
#define TINTARO_CARACTERES_H

namespace tintaro {

// What "%d" and atoi skip before a number: space, tab, line feed, vertical
// tab, form feed and carriage return. Takes a char or getc's int.
inline bool espaco(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// A blank inside a line of a plan, whose lines matter (the first holds the
// count alone): space, tab and the carriage return of a CRLF line end. Not
// the line feed, which ends the line, nor the vertical tab and form feed
// that espaco also skips: a plan line holding one is not taken for empty.
inline bool branco_de_linha(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\r';
}

// A decimal digit, '0' to '9'.
inline bool digito(int ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace tintaro

#endif
