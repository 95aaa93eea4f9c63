// Fitting step output to the width: the width in force, and the wrapping of
// narration and report lines. Tabs advance to the next multiple of 8 and a
// GBK double-byte character takes two columns (gbk_bytes.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace steps {

// The narrowest and widest widths taken from COLUMNS, and the width used
// when neither the terminal nor COLUMNS gives one.
const int kNarrowestWidth = 60;
const int kWidestWidth = 1000;
const int kUsualWidth = 80;

// The width of step output now: the terminal's columns when it reports at
// least 60; otherwise COLUMNS when it is digits only, from 60 to 1000;
// otherwise 80. Read again for every step, so that a resized window counts.
int outputWidth();

// The width rule on given inputs: the terminal's columns (0 when unknown) and
// the value of COLUMNS (nullptr when unset).
int widthFrom(int terminalColumns, const char* columns);

// The lines of one line of text (no line end in it) broken to fit the width:
// at blanks, and between Chinese characters, never putting one of
// `，。、；：？！）」` at the start of a line nor `（「` at its end. Continuation
// lines take the first line's indent (its leading tabs and blanks) plus two
// blanks. A word wider than a line stands alone on its line.
std::vector<std::string> wrapLine(std::string_view line, int width);

// The same joined by line ends, with none after the last line.
std::string wrapped(std::string_view line, int width);

// The columns the text takes from column 0.
int columnsOf(std::string_view text);

} // namespace steps
