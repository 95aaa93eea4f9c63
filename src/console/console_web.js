// The JavaScript half of the web console back end (console_web.cpp), linked
// in with --js-library. The page passes two functions in the module's
// settings:
//   webConsoleWrite(bytes)         shows UTF-8 bytes in the terminal;
//   webConsoleRead(size, deliver)  calls deliver(bytes) with up to size bytes
//                                  of the next line, an empty array at the
//                                  end of input; it may do so later.
mergeInto(LibraryManager.library, {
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
