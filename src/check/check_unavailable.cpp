// --check where the program cannot run a compiler and a student's code
// under limits (Windows, the web page): said as a usage error.
#include <iostream>

#include "check/check.h"

int check::checkFile(const Options&) {
    std::cerr << "linklist-demo: --check: not available in this build; it needs Linux (a compiler, and the\n"
                 "limits it runs your code under)\nTry 'linklist-demo --help'."
              << std::endl;
    return 2;
}
