// The JavaScript half of console_web_page.cpp, linked in with --js-library.
// The page passes two functions in the module's settings:
//   webPageEvent(json)       takes one event or step record as JSON text;
//   webPagePause(delayMs)    the pause in milliseconds the page wants
//                            between steps that run on (delayMs is the
//                            program's own, from --delay);
//   webPageHeld()            true while the page holds the steps that run on.
mergeInto(LibraryManager.library, {
  web_page_event: function (data, size) {
    const handler = Module['webPageEvent'];
    if (handler) {
      handler(UTF8ToString(data, size));
    }
  },

  web_page_held: function () {
    const held = Module['webPageHeld'];
    return held && held() ? 1 : 0;
  },

  web_page_pause_ms: function (delayMs) {
    const ask = Module['webPagePause'];
    const pauseMs = ask ? Number(ask(delayMs)) : delayMs;
    return Number.isFinite(pauseMs) && pauseMs > 0 ? Math.min(pauseMs, 3600000) | 0 : 0;
  },
});
