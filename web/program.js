// The program a run of the page needs, loaded alone: the first program
// (linklist-demo: the menu, step mode, the growth experiment), or for a run
// with an assignment, a quiz or a practice the course program
// (linklist-demo-course, with the assignment's reader and the learning
// modes). Each is the emscripten script and its WebAssembly module, fetched
// over http(s); a page opened from the disk (file://), where nothing can be
// fetched, takes the module from a script of its own, in base64.
//
// This script comes first in index.html, so that the program the address
// asks for downloads beside the terminal's scripts; page.js then asks for
// the program of the run's arguments (the same one, unless the start form
// changed them).
(() => {
  const PROGRAMS = {
    'linklist-demo': 'createLinklistDemo',
    'linklist-demo-course': 'createLinklistDemoCourse',
  };
  const loading = new Map();

  function script(src) {
    return new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = src;
      element.onload = resolve;
      element.onerror = () => reject(new Error(src + ' could not be loaded'));
      document.head.append(element);
    });
  }

  // The module's bytes in a script, as the page from the disk takes them.
  function fromScript(name) {
    return script(name + '.wasm.js').then(() => {
      const text = atob(window.linklistWasm[name]);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i += 1) {
        bytes[i] = text.charCodeAt(i);
      }
      delete window.linklistWasm[name];
      return bytes.buffer;
    });
  }

  function moduleBytes(name) {
    if (window.location.protocol === 'file:') {
      return fromScript(name);
    }
    return fetch(name + '.wasm').then((response) => {
      if (!response.ok) {
        throw new Error(name + '.wasm: ' + response.status + ' ' + response.statusText);
      }
      return response.arrayBuffer();
    });
  }

  // The program's script and module, each loaded once a page (tried again
  // after a failure); resolves to the function that starts a run of it with
  // the given emscripten options.
  function load(name) {
    if (!loading.has(name)) {
      const loaded = Promise.all([script(name + '.js'), moduleBytes(name)]).then(([, bytes]) => (options) =>
        window[PROGRAMS[name]](Object.assign({ wasmBinary: bytes }, options))
      );
      loaded.catch(() => loading.delete(name));
      loading.set(name, loaded);
    }
    return loading.get(name);
  }

  // The program for a run with these arguments.
  const COURSE = /^--(assignment=|quiz(=|$)|practice(=|$))/;
  const programOf = (args) => (args.some((arg) => COURSE.test(arg)) ? 'linklist-demo-course' : 'linklist-demo');
  window.linklistProgram = (args) => load(programOf(args));

  // The address's program, started now: page.js gives each parameter of the
  // address but its own to the program as --NAME or --NAME=VALUE.
  const addressArgs = window.location.search
    .replace(/^\?/, '')
    .split('&')
    .filter((part) => part !== '')
    .map((part) => {
      const equals = part.indexOf('=');
      return equals < 0 ? '--' + part : '--' + part.slice(0, equals) + '=';
    });
  load(programOf(addressArgs));
})();
