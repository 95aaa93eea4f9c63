// The JavaScript half of the web console back end (console_web.cpp), linked
// in with --js-library. The page passes two functions in the module's
// settings:
//   webConsoleWrite(bytes)         shows UTF-8 bytes in the terminal;
//   webConsoleRead(size, deliver)  calls deliver(bytes) with up to size bytes
//                                  of the next line, an empty array at the
//                                  end of input; it may do so later.
mergeInto(LibraryManager.library, {
  // GBK decoders for console/gbk_to_utf8_web.cpp, by handle: the browser's
  // own (the Encoding Standard's gbk), streaming, so that a character split
  // across two blocks is joined.
  $webGbkDecoders: [],
  web_gbk_open__deps: ['$webGbkDecoders'],
  web_gbk_open: function () {
    try {
      webGbkDecoders.push(new TextDecoder('gbk'));
    } catch (e) {
      return -1; // no such decoder here
    }
    return webGbkDecoders.length - 1;
  },
  web_gbk_close__deps: ['$webGbkDecoders'],
  web_gbk_close: function (decoder) {
    webGbkDecoders[decoder] = null;
  },
  // Decodes size bytes at data into UTF-8 at out, at most room bytes (the
  // caller leaves room for three a byte); a byte that is no GBK becomes '?'.
  web_gbk_decode__deps: ['$webGbkDecoders'],
  web_gbk_decode: function (decoder, data, size, out, room) {
    var text = webGbkDecoders[decoder].decode(HEAPU8.subarray(data, data + size), { stream: true });
    var bytes = new TextEncoder().encode(text.replace(/\uFFFD/g, '?'));
    var used = Math.min(bytes.length, room);
    HEAPU8.set(bytes.subarray(0, used), out);
    return used;
  },

  web_console_write: function (data, size) {
    Module['webConsoleWrite'](HEAPU8.slice(data, data + size));
  },

  // Listed in ASYNCIFY_IMPORTS: the program unwinds while the page waits for
  // a line and resumes when it is delivered.
  web_console_read__deps: ['$Asyncify', '$handleException', 'exit'],
  web_console_read: function (buf, size) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['webConsoleRead'](size, function (bytes) {
        HEAPU8.set(bytes, buf);
        // A main() that returns after it has waited returns into the resumed
        // call, not to the code that started it, and this emscripten does not
        // end the program then: end it here with main()'s status, so that
        // the exit handlers run and onExit reports the status.
        if (!Asyncify.asyncPromiseHandlers) {
          Asyncify.asyncPromiseHandlers = {
            resolve: function (status) {
              _exit(status);
            },
            reject: function (error) {
              throw error;
            },
          };
        }
        try {
          wakeUp(bytes.length);
        } catch (e) {
          handleException(e);
        }
      });
    });
  },
});
