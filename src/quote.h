// A value from the command line as an error message shows it.
#pragma once

#include <string>

// The text in double quotes, control bytes written as \xNN, and cut short
// (ending in ...) when long, so that a stray value cannot flood or drive the
// terminal the message lands on.
std::string quote(const std::string& item);
