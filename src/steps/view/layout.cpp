#include "steps/view/layout.h"

#include <algorithm>
#include <cstdlib>

#include "console/console.h"
#include "gbk_bytes.h"

namespace steps {

namespace {

// Chinese punctuation that may not open a line, and that may not close one.
const char* const kNoLineStart[] = {"\xa3\xac", "\xa1\xa3", "\xa1\xa2", "\xa3\xbb", "\xa3\xba",
                                    "\xa3\xbf", "\xa3\xa1", "\xa3\xa9", "\xa1\xb9"};
const char* const kNoLineEnd[] = {"\xa3\xa8", "\xa1\xb8"};

template <std::size_t N> bool isOneOf(std::string_view text, const char* const (&set)[N]) {
    for (const char* item : set) {
        if (text == item) {
            return true;
        }
    }
    return false;
}

// A piece of a line that is never broken inside: a run of single-byte
// characters other than blanks, or one double-byte character; with the
// blanks written before it.
struct Atom {
    std::string_view gap;
    std::string_view text;
    bool chinese = false;
};

std::vector<Atom> atomsOf(std::string_view rest) {
    std::vector<Atom> atoms;
    std::size_t at = 0;
    while (at < rest.size()) {
        const std::size_t gapStart = at;
        while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t')) {
            ++at;
        }
        if (at == rest.size()) {
            break; // blanks at the end of the line are dropped
        }
        Atom atom{rest.substr(gapStart, at - gapStart), {}, false};
        const std::size_t start = at;
        if (gbkCharacterLength(rest, at) == 2) {
            at += 2;
            atom.chinese = true;
        } else {
            while (at < rest.size() && rest[at] != ' ' && rest[at] != '\t' &&
                   gbkCharacterLength(rest, at) == 1) {
                ++at;
            }
        }
        atom.text = rest.substr(start, at - start);
        atoms.push_back(atom);
    }
    return atoms;
}

// Whether a line may end before atoms[i].
bool breakBefore(const std::vector<Atom>& atoms, std::size_t i) {
    const Atom& atom = atoms[i];
    const Atom& before = atoms[i - 1];
    const bool allowed = !atom.gap.empty() || atom.chinese || before.chinese;
    return allowed && !(atom.chinese && isOneOf(atom.text, kNoLineStart)) &&
           !(before.chinese && isOneOf(before.text, kNoLineEnd));
}

} // namespace

int widthFrom(int terminalColumns, const char* columns) {
    if (terminalColumns >= kNarrowestWidth) {
        return terminalColumns;
    }
    if (columns == nullptr || *columns == '\0') {
        return kUsualWidth;
    }
    int value = 0;
    for (const char* at = columns; *at != '\0'; ++at) {
        if (*at < '0' || *at > '9') {
            return kUsualWidth;
        }
        value = std::min(value * 10 + (*at - '0'), kWidestWidth + 1);
    }
    return value >= kNarrowestWidth && value <= kWidestWidth ? value : kUsualWidth;
}

int outputWidth() { return widthFrom(console::terminalColumns(), std::getenv("COLUMNS")); }

int columnsOf(std::string_view text) { return static_cast<int>(gbkDisplayWidth(text)); }

namespace {

// One past the last of the atoms from `first` that fit on a line whose text
// so far ends at `column`; at least one.
std::size_t fittingEnd(const std::vector<Atom>& atoms, std::size_t first, int column, int width) {
    std::size_t end = first;
    for (; end < atoms.size(); ++end) {
        const int gap = end == first ? 0 : columnsOf(atoms[end].gap);
        const int next = column + gap + columnsOf(atoms[end].text);
        if (end > first && next > width) {
            break;
        }
        column = next;
    }
    return end;
}

// Where the line that would end before `end` may end: the last allowed break
// after `first`, or, when there is none, the first one after it.
std::size_t allowedEnd(const std::vector<Atom>& atoms, std::size_t first, std::size_t end) {
    if (end == atoms.size()) {
        return end;
    }
    std::size_t cut = end;
    while (cut > first && !breakBefore(atoms, cut)) {
        --cut;
    }
    if (cut > first) {
        return cut;
    }
    while (end < atoms.size() && !breakBefore(atoms, end)) {
        ++end;
    }
    return end;
}

// The line of atoms [first, end) after its lead, with the gaps between them.
std::string joined(const std::string& lead, const std::vector<Atom>& atoms, std::size_t first,
                   std::size_t end) {
    std::string text = lead;
    for (std::size_t i = first; i < end; ++i) {
        if (i > first) {
            text += atoms[i].gap;
        }
        text += atoms[i].text;
    }
    return text;
}

} // namespace

std::vector<std::string> wrapLine(std::string_view line, int width) {
    std::size_t indentEnd = 0;
    while (indentEnd < line.size() && (line[indentEnd] == ' ' || line[indentEnd] == '\t')) {
        ++indentEnd;
    }
    const std::string indent(line.substr(0, indentEnd));
    const std::string continuation = indent + "  ";
    const std::vector<Atom> atoms = atomsOf(line.substr(indentEnd));
    std::vector<std::string> lines;
    for (std::size_t first = 0; first < atoms.size();) {
        const std::string& lead = lines.empty() ? indent : continuation;
        const std::size_t end = allowedEnd(atoms, first, fittingEnd(atoms, first, columnsOf(lead), width));
        lines.push_back(joined(lead, atoms, first, end));
        first = end;
    }
    if (lines.empty()) {
        lines.push_back(indent);
    }
    return lines;
}

std::string wrapped(std::string_view line, int width) {
    std::string out;
    for (const std::string& part : wrapLine(line, width)) {
        if (!out.empty()) {
            out += '\n';
        }
        out += part;
    }
    return out;
}

} // namespace steps
