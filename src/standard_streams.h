// Standard input, output and error that the program was started without.
#pragma once

// Puts a stand-in on each of the descriptors 0, 1 and 2 that is closed, so
// that no file the program opens later (the trace, a list file) is given its
// number and takes its place. A stand-in fails as the closed descriptor did:
// standard input is the null device opened for writing only, so a read fails
// (EBADF); standard output and error are opened for reading only, so a write
// fails. Call first thing in main(). Does nothing where descriptors are not
// POSIX ones (Windows, the web page).
void holdClosedStandardStreams();
