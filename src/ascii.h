// Character tests on plain ASCII, the same under every locale (unlike
// <cctype>, whose answers for bytes above 0x7F depend on it): the input and
// the command line accept the digits 0 to 9 and nothing else.
#pragma once

// True for '0' to '9'; a byte of a GBK character or EOF is no digit.
constexpr bool isAsciiDigit(int c) { return c >= '0' && c <= '9'; }
