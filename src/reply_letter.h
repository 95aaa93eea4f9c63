// The letter a reply line names at a lettered prompt (a question's or a
// move's choices, the step wait's b, s and c), as a student types it: an
// ASCII letter in either case, or its full-width form, which a Chinese input
// method types (U+FF41 to U+FF5A and U+FF21 to U+FF3A, in UTF-8 or in GBK),
// alone or followed by a closing parenthesis or a full stop, half- or
// full-width (`a)`, `a.`, `ａ）`, `ａ。`), as the choices are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The letter, in lower case ASCII; 0 when the reply (without the blanks
// around it) is no such letter.
char replyLetter(std::string_view reply);

// The letters of a reply that puts lettered items in order (`b a d`, `bad`,
// `ｂ ａ ｄ`): letters as replyLetter() reads them, in lower case ASCII, in
// the order typed, with blanks (a full-width one too) or commas between them
// or none; none when the reply holds anything else or no letter.
std::optional<std::string> replyLetters(std::string_view reply);
