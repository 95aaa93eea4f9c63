#!/usr/bin/env python3
"""Writes a page program's WebAssembly module as a script, for the page
opened from the disk (file://), where the browser fetches no file: the script
puts the module's bytes, in base64, under the program's name in
window.linklistWasm. Served over http(s), the page fetches the module itself,
which is about a quarter smaller compressed than its base64.

    python3 tools/wasm_script.py site/linklist-demo.wasm site/linklist-demo.wasm.js
"""

import base64
import os
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: wasm_script.py MODULE.wasm SCRIPT.js")
    module, script = sys.argv[1], sys.argv[2]
    with open(module, "rb") as file:
        encoded = base64.b64encode(file.read()).decode("ascii")
    name = os.path.splitext(os.path.basename(module))[0]
    text = (
        "// The WebAssembly module of %s.js, for the page opened from the disk.\n"
        "(window.linklistWasm = window.linklistWasm || {})['%s'] = '%s';\n" % (name, name, encoded)
    )
    with open(script + ".part", "w", encoding="ascii", newline="\n") as file:
        file.write(text)
    os.replace(script + ".part", script)


if __name__ == "__main__":
    main()
