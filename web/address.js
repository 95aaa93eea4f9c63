// The page's address: its parameters, the program's arguments made from
// them, the address kept up to date with the lines typed (replay), and the
// Share link.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // The page's address: its parameters in their order, each as written.
  // A parameter without '=' has the value null.
  function decodeParam(text) {
    try {
      return decodeURIComponent(text.replace(/\+/g, ' '));
    } catch (e) {
      return text;
    }
  }

  function parseSearch(search) {
    return search
      .replace(/^\?/, '')
      .split('&')
      .filter((part) => part !== '')
      .map((raw) => {
        const equals = raw.indexOf('=');
        return equals < 0
          ? { name: decodeParam(raw), value: null, raw }
          : { name: decodeParam(raw.slice(0, equals)), value: decodeParam(raw.slice(equals + 1)), raw };
      });
  }

  function searchOf(params) {
    return params.length === 0 ? '' : '?' + params.map((param) => param.raw).join('&');
  }

  // Commas and the like stay as they are, so that the address stays
  // readable: list=5,-3,8. A surrogate without its pair (pasted text can hold
  // one) has no UTF-8 form: it is written as U+FFFD instead of making
  // encodeURIComponent throw at every later update of the address.
  const unpairedSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
  const encodeParam = (text) =>
    encodeURIComponent(text.replace(unpairedSurrogate, '\uFFFD')).replace(/%(2C|3A|40|2F)/g, (m) =>
      decodeURIComponent(m)
    );

  function makeParam(name, value) {
    const raw = value === null ? encodeParam(name) : encodeParam(name) + '=' + encodeParam(value);
    return { name, value, raw };
  }

  // The parameters with `name` set to value (in the place of its first
  // occurrence), or removed when value is undefined.
  function withParam(params, name, value) {
    const result = [];
    let placed = false;
    for (const param of params) {
      if (param.name !== name) {
        result.push(param);
      } else if (!placed && value !== undefined) {
        result.push(makeParam(name, value));
        placed = true;
      }
    }
    if (!placed && value !== undefined) {
      result.push(makeParam(name, value));
    }
    return result;
  }

  function paramValue(params, name) {
    const found = params.find((param) => param.name === name);
    return found === undefined ? undefined : found.value;
  }

  // The page's own parameters, which the program never sees: big (the
  // projector view), sr (xterm.js's screen-reader mode) and replay (the lines
  // to type again).
  const PAGE_PARAMS = new Set(['big', 'sr', 'replay']);

  // index.html?lang=en&seed=42&steps gives --lang=en --seed=42 --steps: each
  // parameter but the page's own becomes one argument, and the program's own
  // option parser accepts or refuses it as it does on the command line.
  function programArguments(search) {
    return parseSearch(search)
      .filter((param) => !PAGE_PARAMS.has(param.name))
      .map((param) => '--' + param.name + (param.value === null ? '' : '=' + param.value));
  }

  // ------------------------------------------------------------ the terminal

  const pageParams = parseSearch(window.location.search);
  const bigView = paramValue(pageParams, 'big') !== undefined;
  const screenReader = paramValue(pageParams, 'sr') !== undefined;
  if (bigView) {
    document.body.classList.add('big');
  }

  // ------------------------------------------------------------ the address

  // The address holds the options of the run and the lines typed so far
  // (replay), so that it opens the same lesson at the same place. It is
  // brought up to date shortly after each line, not at every one of a long
  // paste (browsers limit how often a page may change its address).
  function updateAddress() {
    clearTimeout(S.addressTimer);
    S.addressTimer = null;
    const params = withParam(S.runParams, 'replay', S.typed === '' ? undefined : S.typed);
    try {
      history.replaceState(history.state, '', searchOf(params) || window.location.pathname);
    } catch (e) {
      // A browser that refuses keeps the address it had.
    }
  }
  function lineTyped(text) {
    if (text !== '') {
      S.typed += text;
    }
    if (S.addressTimer === null) {
      S.addressTimer = setTimeout(updateAddress, 100);
    }
  }

  function shareLink() {
    updateAddress();
    return window.location.href;
  }

  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (e) {
      const field = document.createElement('textarea');
      field.value = text;
      field.setAttribute('readonly', '');
      field.style.position = 'fixed';
      field.style.opacity = '0';
      document.body.appendChild(field);
      field.select();
      let copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (ignored) {
        copied = false;
      }
      field.remove();
      return copied;
    }
  }

  const fromDisk = window.location.protocol === 'file:';
  const DISK_NOTE = L.both('kFromDisk', ' ');
  E.shareNote.textContent = fromDisk ? DISK_NOTE : '';
  E.shareButton.addEventListener('click', async () => {
    const link = shareLink();
    const copied = await copyText(link);
    E.shareNote.textContent =
      (copied ? L.both('kLinkCopied', ' ') : 'Copy the address: ' + link) + (fromDisk ? ' ' + DISK_NOTE : '');
  });

  Object.assign(L, {
    parseSearch,
    searchOf,
    withParam,
    paramValue,
    programArguments,
    pageParams,
    bigView,
    screenReader,
    updateAddress,
    lineTyped,
    shareLink,
  });
})(window.Linklist);
