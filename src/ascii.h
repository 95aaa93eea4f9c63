// Character tests on plain ASCII, the same under every locale (unlike
// <cctype>, whose answers for bytes above 0x7F depend on it): the input and
// the command line accept the digits 0 to 9 and nothing else.
#pragma once

// True for '0' to '9'; a byte of a GBK character or EOF is no digit.
constexpr bool isAsciiDigit(int c) { return c >= '0' && c <= '9'; }

// True for the white space within a line: blank, tab, vertical tab, form
// feed and the carriage return of a CR LF line end. The one rule for blanks
// around a reply and between numbers.
constexpr bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// True for white space, line ends included, as a number read passes it over.
constexpr bool isSpace(int c) { return c == '\n' || isBlank(c); }
