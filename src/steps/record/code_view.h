// The code shown with a step: the lines of the function its code line stands
// in (a window of them when the function is long), the step's line marked
// "=>" and the previous step's line, in the same function, marked "..". The
// terminal draws it under the chains and the web page beside its drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "steps/record/recorder.h"

namespace steps {

struct CodeViewLine {
    int line;              // the file's line number
    std::string_view text; // as in the file, without its step tag
    const char* mark;      // "=> ", ".. " or "   "
};

struct CodeView {
    const char* file = nullptr; // none when the step names no code
    std::vector<CodeViewLine> lines;
};

// The code shown with step index of the recorder.
CodeView codeViewOf(const Recorder& recorder, std::size_t index);

// The code as it stands before step index (practice mode asks the step's
// move there): the function of its line, the line whose test the move
// decides marked "=>" where the decision names it, else the previous step's
// line where it stands in that function; the step's own line is not marked,
// which would tell the move.
CodeView codeViewBefore(const Recorder& recorder, std::size_t index);

// The function a source line stands in, unmarked (the container's own
// statements, shown beside a move's code).
CodeView functionOf(const SourceLine& line);

} // namespace steps
