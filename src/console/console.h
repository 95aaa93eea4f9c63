// The console back end: the few services the program needs from the console,
// with one implementation for POSIX terminals and one for the Windows console.
//
// All program text goes through std::cout, whose buffer start() replaces with
// one that hands each flushed block to the back end. Everything above this
// interface is plain standard C++.
#pragma once

#include <cstdint>

namespace console {

// One byte in the console's character-attribute form: low nibble the text
// colour, high nibble the background; bits blue=1 green=2 red=4 intensity=8.
using Attribute = std::uint8_t;

// Prepares the console: decides whether colour and display conversion are on,
// routes std::cout through the back end, and arranges for finish() to run on
// every way out, signals included. Call once, before any output.
void start();

// Text written from now on shows in this attribute. The change takes its
// place in the output after all text written before it.
void setTextAttribute(Attribute attribute);

// Paints the whole console with the attribute, clears it and homes the cursor
// (the effect of the command "color 1f").
void paintScreen(Attribute attribute);

// Flushes the program's text and puts the console back as it was found.
// Safe to call more than once.
void finish();

// True once a write of the program's text has failed.
bool outputFailed();

} // namespace console
