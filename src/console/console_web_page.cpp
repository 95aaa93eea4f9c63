// The web build's side of the page's step surface: events handed to the page
// (web/page.js) through console_web_page.js, and the pause between steps that
// run on, which sleeps with Asyncify so that the page stays live (a plain
// sleep would spin the browser's only thread for the whole pause).
#include <emscripten.h>

#include <iostream>
#include <string>

#include "console/console.h"

// console_web_page.js
extern "C" {
// Hands one JSON object, size bytes of UTF-8, to the page.
void web_page_event(const char* json, std::size_t size);
// The pause the page wants between steps that run on, in milliseconds; the
// program's own delay when the page has none.
int web_page_pause_ms(int delayMs);
// Nonzero while the page holds the steps that run on (Pause).
int web_page_held();
}

namespace console {

namespace {

// How often a run without pauses lets the page draw, in milliseconds.
constexpr double kFrameMs = 50;

} // namespace

void pageEvent(const std::string& jsonLine) {
    // The text written before the event reaches the page before it, so that
    // the page sees them in the program's order.
    std::cout.flush();
    web_page_event(jsonLine.data(), jsonLine.size());
}

bool hasPage() { return true; }

void yieldToPage() {
    std::cout.flush();
    emscripten_sleep(0);
}

void pauseBetweenSteps(int delayMs) {
    std::cout.flush();
    const int pauseMs = web_page_pause_ms(delayMs);
    // What the program waited for, so that the page can show and check it.
    pageEvent("{\"type\":\"pause\",\"ms\":" + std::to_string(pauseMs) + "}");
    // A pause of 0 still returns to the browser now and then, so that it
    // draws the steps as they go by; not at every step, which would cost a
    // timer's delay each.
    static double lastYield = 0;
    const double now = emscripten_get_now();
    if (pauseMs > 0 || now - lastYield >= kFrameMs) {
        emscripten_sleep(static_cast<unsigned int>(pauseMs > 0 ? pauseMs : 0));
        lastYield = emscripten_get_now();
    }
    // Held by the page: the steps go on when it lets them.
    while (web_page_held() != 0) {
        emscripten_sleep(static_cast<unsigned int>(kFrameMs));
        lastYield = emscripten_get_now();
    }
}

} // namespace console
