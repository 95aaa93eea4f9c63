// Runs a menu entry in-process on a fixture main list, with scripted input,
// and reads back what it printed.
#pragma once

#include <string>
#include <vector>

#include "capture.h"
#include "input.h"
#include "list_fixture.h"
#include "main_list.h"
#include "printed_lists.h"
#include "text_source.h"

// Sets the main list, feeds the input, runs the entry and returns its output
// (colour is off in-process, so the output holds text alone).
template <typename Entry>
std::string runEntry(Entry entry, const std::vector<int>& mainList, const std::string& input = "") {
    fill(s, mainList);
    replaceProgramInput(textSource(input));
    CaptureStdout out;
    callEntry(entry);
    return out.take();
}
