#!/usr/bin/env python3
"""Writes src/entries/code_lines.h: the lines of the program's own source that
the steps of step mode name, found by the tag comment that ends each of them
(`// @merge-take`). A step names its line by the tag's constant
(code::Line::kMergeTake), so the line it shows is the line that runs. With
each line goes the function it stands in, as shown under a step: its lines
with their numbers, leaving out the lines that only tell the steps what
happens (`narration.took(...);`, `observer.compared(...);`, the declaration of
the narration):

    python3 tools/gen_code_lines.py > src/entries/code_lines.h

Its output is the committed header, byte for byte; a test regenerates it and
compares, so an edit that moves a tagged line fails the suite until the
header is made again.

Every entry of src/entries/ is read, the tenth (reverse.cpp) too, whether
the build has it or not. An entry that lives elsewhere has a table of its
own, from its own file, in a namespace of its own:

    python3 tools/gen_code_lines.py --namespace my_code path/to/my_entry.cpp > path/to/code_lines.h
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ["src/list_tools.h", "src/linklist.h"] + sorted(
    str(path.relative_to(ROOT)) for path in (ROOT / "src" / "entries").glob("*.cpp"))
TAG = re.compile(r"//\s*@([a-z][a-z0-9-]*)\s*$")
SCOPE = re.compile(r"^\s*(namespace|class|struct|enum|union|extern)\b|^\s*(template\s*<.*>\s*)?(class|struct)\b")
HOOK_START = re.compile(r"^\s*((narration|observer)\.[A-Za-z]+|note)\(")
HOOK_DECLARATION = re.compile(r"^\s*[A-Z][A-Za-z]*Steps narration(\([a-z]*\))?;\s*$")


def code_of(line: str) -> str:
    """The line without its comment and string literals, for counting braces."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
    return line.split("//", 1)[0]


def functions_of(lines):
    """For each line (from 1), the first and last line of the function it
    stands in, or None: a function is the outermost brace block that is not a
    namespace, class or the like, with the lines of its head before it."""
    found = [None] * (len(lines) + 1)
    stack = []  # (is_scope, first line of the block)
    for number, line in enumerate(lines, start=1):
        code = code_of(line)
        for ch in code:
            if ch == "{":
                head = number
                while head > 1 and not re.search(r"[;{}]\s*$|^\s*$|^\s*//|^\s*#", code_of(lines[head - 2])
                                                 if not lines[head - 2].strip().startswith("//") else "//"):
                    head -= 1
                stack.append((bool(SCOPE.search(lines[head - 1])), head))
            elif ch == "}" and stack:
                is_scope, head = stack.pop()
                if not is_scope and all(s for s, _ in stack):
                    for inside in range(head, number + 1):
                        found[inside] = (head, number)
    return found


def arguments_at(text, start):
    """The arguments of the call whose "(" stands at start, split at the
    top-level commas, and the index just past its ")"."""
    depth = 0
    pieces = []
    begun = start + 1
    for index in range(start, len(text)):
        ch = text[index]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                pieces.append(text[begun:index].strip())
                return pieces, index + 1
        elif ch == "," and depth == 1:
            pieces.append(text[begun:index].strip())
            begun = index + 1
    raise AssertionError("an unclosed call: %s" % text)


# The counting wrappers, as a student would write the code without them:
# compared(list, test) counts a comparison and is the test itself;
# threeWay(list, a, b) counts one and compares a with b.
WRAPPERS = {
    "compared": lambda args: args[1],
    "threeWay": lambda args: "(%s > %s) - (%s < %s)" % (args[1], args[2], args[1], args[2]),
}
WRAPPER = re.compile(r"\b(%s)\(" % "|".join(WRAPPERS))


def clean(line: str) -> str:
    """The line as a student reads it: the counting wrappers left out."""
    while True:
        match = WRAPPER.search(line)
        if not match:
            return line
        args, end = arguments_at(line, match.end() - 1)
        line = line[:match.start()] + WRAPPERS[match.group(1)](args) + line[end:]


# Output in a colour: io.inColour(setter, [captures] { ... }); shown as the
# statements it wraps, a level less indented.
IN_COLOUR = re.compile(r"^(\s*)io\.inColour\([^,]*, \[[^\]]*\] \{$")


def body_of(lines, first, last):
    """The function's lines as shown: (number, text), hooks and colour
    wrappers left out."""
    body = []
    in_hook = False
    in_colour = []  # the indents of the colour wrappers open
    for number in range(first, last + 1):
        line = lines[number - 1]
        if in_hook or HOOK_START.search(line):
            in_hook = not code_of(line).rstrip().endswith(";")
            continue
        if HOOK_DECLARATION.search(line):
            continue
        opened = IN_COLOUR.match(line)
        if opened:
            in_colour.append(opened.group(1))
            continue
        if in_colour and line == in_colour[-1] + "});":
            in_colour.pop()
            continue
        for _ in in_colour:
            assert line.startswith("    ") or not line.strip(), "a colour wrapper's line not indented: %s" % line
            line = line[4:]
        body.append((number, clean(line)))
    assert not in_colour, "a colour wrapper left open at line %d" % last
    return body


def constant(tag: str) -> str:
    return "k" + "".join(part.capitalize() for part in tag.split("-"))


def literal(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def tagged_lines(sources):
    seen = {}
    for name in sources:
        text = (ROOT / name).read_text().splitlines()
        functions = None
        for number, line in enumerate(text, start=1):
            match = TAG.search(line)
            if match:
                tag = match.group(1)
                assert tag not in seen, "tag @%s stands twice: %s and %s:%d" % (tag, seen[tag], name, number)
                seen[tag] = "%s:%d" % (name, number)
                functions = functions or functions_of(text)
                assert functions[number], "tag @%s stands in no function: %s:%d" % (tag, name, number)
                first, last = functions[number]
                yield tag, name, number, line, (name, first, last, body_of(text, first, last))


def main() -> None:
    args = sys.argv[1:]
    namespace = "code"
    if args[:1] == ["--namespace"]:
        namespace, args = args[1], args[2:]
    lines = list(tagged_lines(args or SOURCES))
    print("// Generated by tools/gen_code_lines.py; tag a line with a comment // @name and run it again.")
    print("// The source lines that the steps of step mode name, each exactly as in its file; the")
    print("// functions shown under a step as a student reads them, without the counting and colour")
    print("// wrappers.")
    print("// clang-format off")
    print("#pragma once")
    print()
    print('#include "steps/record/source_line.h"')
    print()
    print("namespace %s {" % namespace)
    print()
    print("enum class Line {")
    for tag, _, _, _, _ in lines:
        print("    %s," % constant(tag))
    print("};")
    print()
    functions = []
    for _, _, _, _, function in lines:
        if function not in functions:
            functions.append(function)
    print("// The functions the lines stand in, as shown under a step.")
    for index, (name, first, last, body) in enumerate(functions):
        print("inline constexpr steps::CodeText kFunction%d[] = { // %s:%d-%d" % (index, name, first, last))
        for number, text in body:
            print("    {%d, %s}," % (number, literal(text)))
        print("};")
    print()
    print("inline constexpr steps::SourceLine kLines[] = {")
    for tag, name, number, line, function in lines:
        index = functions.index(function)
        print("    {%s, %s, %d, %s, kFunction%d, %d}," % (literal(tag), literal(name), number, literal(line),
                                                        index, len(function[3])))
    print("};")
    print()
    print("inline const steps::SourceLine& line(Line tagged) { return kLines[static_cast<int>(tagged)]; }")
    print()
    print("} // namespace %s" % namespace)
    print("// clang-format on")


if __name__ == "__main__":
    sys.exit(main())
