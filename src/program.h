// The entry point's work: start-up, the menu loop and the ways out.
#pragma once

// Runs the program on the console and returns its exit status: 0 after the
// farewell or when input ends at the menu, the pause or the final key; 1 when
// input ends inside a menu entry or the output could not be written.
int runProgram();
