// The colours a terminal was told to draw in: walks what a program sent to a
// terminal, following its SGR sequences, and tells the pen in force where
// given text is drawn.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

inline const int kTerminalColour = -1; // the terminal's own colour

// The colours in force where text is drawn: SGR foreground and background.
struct Pen {
    int fg = kTerminalColour;
    int bg = kTerminalColour;
    bool operator==(const Pen& other) const { return fg == other.fg && bg == other.bg; }
};

inline std::ostream& operator<<(std::ostream& out, const Pen& pen) { return out << pen.fg << ";" << pen.bg; }

inline const Pen kTerminalOwn = {};
inline const Pen kWhiteOnBlue = {97, 44};
inline const Pen kGreenOnBlue = {92, 44};
inline const Pen kYellowOnBlue = {93, 44};

inline void applySgr(const std::string& parameters, Pen& pen) {
    std::istringstream list(parameters);
    std::string item;
    bool any = false;
    while (std::getline(list, item, ';')) {
        any = true;
        const int n = item.empty() ? 0 : std::stoi(item);
        if (n == 0) {
            pen = {};
        } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 39) {
            pen.fg = n == 39 ? kTerminalColour : n;
        } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107) || n == 49) {
            pen.bg = n == 49 ? kTerminalColour : n;
        }
    }
    if (!any) {
        pen = {};
    }
}

// Walks what the terminal was sent, following the colours: calls
// visit(position, pen) at every byte that is drawn, not part of a sequence.
template <typename Visit> void walkDrawn(const std::string& out, Visit visit) {
    Pen pen;
    for (std::size_t i = 0; i < out.size();) {
        if (out[i] == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7e)) {
                ++end;
            }
            if (end < out.size() && out[end] == 'm') {
                applySgr(out.substr(i + 2, end - i - 2), pen);
            }
            i = end + 1;
            continue;
        }
        visit(i, pen);
        ++i;
    }
}

// The pen of every place where the text is drawn.
inline std::vector<Pen> pensAt(const std::string& out, const std::string& text) {
    std::vector<Pen> pens;
    walkDrawn(out, [&](std::size_t i, const Pen& pen) {
        if (out.compare(i, text.size(), text) == 0) {
            pens.push_back(pen);
        }
    });
    return pens;
}

// For every place where the text is drawn, the pen of the first character
// drawn after it that is not a line end: the colour of what follows it.
inline std::vector<Pen> pensAfter(const std::string& out, const std::string& text) {
    std::vector<Pen> pens;
    bool waiting = false;
    std::size_t waitFrom = 0;
    walkDrawn(out, [&](std::size_t i, const Pen& pen) {
        if (waiting && i >= waitFrom && out[i] != '\r' && out[i] != '\n') {
            pens.push_back(pen);
            waiting = false;
        }
        if (out.compare(i, text.size(), text) == 0) {
            waiting = true;
            waitFrom = i + text.size();
        }
    });
    return pens;
}
