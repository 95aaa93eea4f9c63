// What each console back end supplies to the run that console_run.cpp keeps.
// start(), finish() and outputFailed() are written once, there; a back end
// implements these hooks and the rest of console.h (setTextAttribute,
// paintScreen, readInput).
#pragma once

#include "console/console.h"
#include "console/output_buffer.h"

namespace console::backend {

// Prepares the console for a run (and, once per process, for the ways out
// that skip the exit hook: signals, Ctrl-C). Returns the sink that writes
// the program's text; std::cout is routed through it next.
OutputBuffer::Sink open(const Settings& settings);

// The run's last words, written to std::cout before its final flush: the
// POSIX reset sequence, for instance. Nothing is thrown from here on.
void closing();

// Called after the final flush, std::cout given back: puts the console back
// as it was found.
void closed();

} // namespace console::backend
