// The parts of a time in UTC, a file per platform (chosen by CMake as the
// console's back ends are): the standard gmtime() shares one buffer.
#pragma once

#include <ctime>

std::tm utcParts(std::time_t time);
