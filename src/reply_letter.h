// The letter a reply line names at a lettered prompt (a question's or a
// move's choices, the step wait's b, s and c), as a student types it: an
// ASCII letter in either case, or its full-width form, which a Chinese input
// method types (U+FF41 to U+FF5A and U+FF21 to U+FF3A, in UTF-8 or in GBK),
// alone or followed by a closing parenthesis or a full stop, half- or
// full-width (`a)`, `a.`, `ａ）`, `ａ。`), as the choices are written.
#pragma once

#include <string_view>

// The letter, in lower case ASCII; 0 when the reply (without the blanks
// around it) is no such letter.
char replyLetter(std::string_view reply);
