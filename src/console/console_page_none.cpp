// The page's step surface outside the web build: there is no page to tell,
// and the pause between steps is a plain sleep.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "console/console.h"

namespace console {

void pageEvent(const std::string&) {}

bool hasPage() { return false; }

void yieldToPage() {}

void pauseBetweenSteps(int delayMs) {
    if (delayMs > 0) {
        std::cout.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
}

} // namespace console
