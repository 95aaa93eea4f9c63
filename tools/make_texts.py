#!/usr/bin/env python3
"""Makes the program's text headers at build time from its .texts files.

The program prints GBK whatever the compiler's execution character set is, so
its texts cannot be ordinary UTF-8 literals. They are written instead as
readable UTF-8 in .texts files beside the code that says them (an entry's
words in src/entries/NAME.texts, the shared words in src/words/), and this
script turns them into headers of C++ constants whose Chinese is GBK bytes:

    python3 tools/make_texts.py --catalogues src/words/catalogues.txt \\
        --out BUILD/texts FILE.texts...

A header is written only when its bytes change, so an unchanged text rebuilds
nothing; steps/record/place_names.h, every place's name as a constant, and
all_texts.cpp, which includes every header, are written beside them.
--outputs lists the headers, one a line.

A .texts file:

    # A comment line.
    [steps]                                the catalogue of the texts below
    kIntervalKeep (position value lower upper)
        en "Position {position} holds {value}, outside [{lower}, {upper}]: it is kept."
        zh "第 {position} 个位置是 {value}，不在区间 [{lower}, {upper}] 内：保留。"

A text is its C++ name, with the names of its places in brackets, {0} first
(the order in which a step gives its arguments); its fields follow, indented,
each a quoted string with the escapes \\n, \\t, \\" and \\\\. An indented line that
is only a quoted string continues the field above it. A place is written
{name} in the file and becomes {k} in the header, k the name's index. The
fields of each kind of catalogue (src/words/catalogues.txt):

    gbk             text                        a plain char array
    text, words     en, zh                      a steps::Text (words: the
                                                entries' own English, any bytes;
                                                and learn-en, when given, the
                                                English of quiz and practice
                                                modes in its place, in
                                                kLearningEnglish)
    growth          en, zh                      a growth::text::Text
    misconceptions  name-en, name-zh, why-en,   a row of kMisconceptions and its
                    why-zh                      constant mistake::kName; the
                                                text's name is the stable id
    page            en, zh; or same             the web page's own words, in
                                                UTF-8 (no GBK); `same "kName"`
                                                takes a text of the program's
                                                (a text, words or growth
                                                catalogue) whole, places and
                                                all, so that the page says what
                                                the terminal says; one
                                                language may leave out a place
                                                (a text the page shows in both
                                                at once)

A page catalogue makes no header: --js FILE writes its texts as a script for
the page instead, window.Linklist.texts.kName = {en, zh}, each place {k}.
"""

import argparse
import json
import os
import re
import sys

# Each literal piece, quotes included, stays within this many columns, so that
# a line of a header is at most 4 + PIECE_COLUMNS wide.
PIECE_COLUMNS = 100

# The menu's frame lines are this many bytes each in GBK.
MENU_LINE_BYTES = 63

FIELDS = {
    "gbk": ("text",),
    "text": ("en", "zh"),
    "words": ("en", "zh"),
    "growth": ("en", "zh"),
    "misconceptions": ("name-en", "name-zh", "why-en", "why-zh"),
    "page": ("en", "zh"),
}

# The kinds whose texts a page text may take as they are (same "kName").
SHARED_KINDS = ("text", "words", "growth")

# Fields a text of a kind may have besides those it must.
OPTIONAL_FIELDS = {
    "words": ("learn-en",),
    "page": ("same",),
}


class TextsError(Exception):
    pass


# ------------------------------------------------------------ reading


class Entry:
    def __init__(self, catalogue, name, places, where):
        self.catalogue = catalogue
        self.name = name
        self.places = places
        self.where = where
        self.fields = {}


def unquote(literal, where):
    """The text of one quoted string of a .texts file."""
    if len(literal) < 2 or literal[0] != '"' or literal[-1] != '"':
        raise TextsError("%s: a field is a quoted string: %s" % (where, literal))
    out = []
    body = literal[1:-1]
    i = 0
    while i < len(body):
        char = body[i]
        if char == "\\":
            if i + 1 == len(body) or body[i + 1] not in 'nt"\\':
                raise TextsError("%s: unknown escape in %s" % (where, literal))
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}[body[i + 1]])
            i += 2
            continue
        if char == '"':
            raise TextsError("%s: a quote inside a string is written \\\": %s" % (where, literal))
        out.append(char)
        i += 1
    return "".join(out)


HEAD = re.compile(r"([A-Za-z][A-Za-z0-9-]*)(?:\s*\(([A-Za-z0-9 ]*)\))?$")
FIELD = re.compile(r"([a-z]+(?:-[a-z]+)?)\s+(\".*\")$")


def read_texts(path, kinds):
    """The entries of one .texts file, in order."""
    entries = []
    catalogue = None
    entry = None
    field = None
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (path, number)
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if line.rstrip() != line:
            raise TextsError("%s: a line ends in blanks (a text's own blanks stand inside its quotes)" % where)
        if not line[0].isspace():
            if stripped.startswith("["):
                if not stripped.endswith("]") or stripped[1:-1] not in kinds:
                    raise TextsError("%s: unknown catalogue %s" % (where, stripped))
                catalogue = stripped[1:-1]
                entry = None
                continue
            match = HEAD.match(stripped)
            if not match:
                raise TextsError("%s: a text starts with its name and its places in brackets: %s" % (where, line))
            if catalogue is None:
                raise TextsError("%s: a text before any [catalogue] line" % where)
            places = (match.group(2) or "").split()
            if len(set(places)) != len(places):
                raise TextsError("%s: a place named twice" % where)
            entry = Entry(catalogue, match.group(1), places, where)
            entries.append(entry)
            field = None
            continue
        if entry is None:
            raise TextsError("%s: a field outside a text" % where)
        if stripped.startswith('"'):
            if field is None:
                raise TextsError("%s: a continuation before any field" % where)
            entry.fields[field] += unquote(stripped, where)
            continue
        match = FIELD.match(stripped)
        if not match:
            raise TextsError("%s: a field is its name and a quoted string: %s" % (where, stripped))
        field = match.group(1)
        known = FIELDS[kinds[entry.catalogue]] + OPTIONAL_FIELDS.get(kinds[entry.catalogue], ())
        if field not in known or field in entry.fields:
            raise TextsError("%s: field %s is unknown here or given twice" % (where, field))
        entry.fields[field] = unquote(match.group(2), where)
    return entries


def numbered(entry, text):
    """The text with each named place {name} written {k}, k its index."""

    def index(match):
        name = match.group(1)
        if name not in entry.places:
            raise TextsError("%s: %s: the place {%s} is not among its places (%s)"
                             % (entry.where, entry.name, name, " ".join(entry.places)))
        return "{%d}" % entry.places.index(name)

    return re.sub(r"\{([^{}]*)\}", index, text)


def checked(entry, kind):
    """The entry's fields with numbered places, after the checks its kind asks."""
    if kind == "page":
        return checked_page(entry)
    missing = [name for name in FIELDS[kind] if name not in entry.fields]
    if missing:
        raise TextsError("%s: %s lacks %s" % (entry.where, entry.name, ", ".join(missing)))
    fields = {name: numbered(entry, text) for name, text in entry.fields.items()}
    for name, text in fields.items():
        if re.sub(r"\{\d+\}", "", text).count("{") or "}" in re.sub(r"\{\d+\}", "", text):
            raise TextsError("%s: %s: a brace that is not a place" % (entry.where, entry.name))
        try:
            text.encode("gbk")
        except UnicodeEncodeError as error:
            raise TextsError("%s: %s has a character GBK lacks: %s" % (entry.where, entry.name, error))
    if kind == "misconceptions":
        if not re.fullmatch(r"[a-z]+(-[a-z]+)*", entry.name):
            raise TextsError("%s: a misconception's id is lower-case words joined by -" % entry.where)
        for name in ("name-en", "why-en"):
            if not fields[name].isascii():
                raise TextsError("%s: %s: English is ASCII" % (entry.where, entry.name))
        return fields
    if not re.fullmatch(r"k[A-Z][A-Za-z0-9]*", entry.name):
        raise TextsError("%s: a text's name is a C++ constant, kName" % entry.where)
    if kind == "gbk":
        if entry.places or "{" in fields["text"]:
            raise TextsError("%s: %s: a plain text has no places" % (entry.where, entry.name))
        if entry.name.startswith("kMenu") and len(fields["text"].encode("gbk")) != MENU_LINE_BYTES:
            raise TextsError("%s: %s: a menu line is %d bytes" % (entry.where, entry.name, MENU_LINE_BYTES))
        return fields
    en_places = sorted(set(re.findall(r"\{\d+\}", fields["en"])))
    if en_places != sorted(set(re.findall(r"\{\d+\}", fields["zh"]))):
        raise TextsError("%s: %s: both languages use the same places" % (entry.where, entry.name))
    if kind in ("text", "growth") and not fields["en"].isascii():
        raise TextsError("%s: %s: English is ASCII" % (entry.where, entry.name))
    if "learn-en" in fields:
        if not fields["learn-en"].isascii():
            raise TextsError("%s: %s: English is ASCII" % (entry.where, entry.name))
        if sorted(set(re.findall(r"\{\d+\}", fields["learn-en"]))) != en_places:
            raise TextsError("%s: %s: learn-en uses the places of en" % (entry.where, entry.name))
    if fields["zh"].startswith("\n\t请输入") and not fields["zh"].endswith("："):
        raise TextsError("%s: %s: a Chinese prompt ends with a full-width colon" % (entry.where, entry.name))
    return fields


def checked_page(entry):
    """A page text's fields: its own en and zh, or the name of the text it
    takes (resolved once every file is read)."""
    if not re.fullmatch(r"k[A-Z][A-Za-z0-9]*", entry.name):
        raise TextsError("%s: a text's name is a constant, kName" % entry.where)
    if "same" in entry.fields:
        if len(entry.fields) != 1 or entry.places:
            raise TextsError("%s: %s: a text that is the same as another has no fields or places of its own"
                             % (entry.where, entry.name))
        if not re.fullmatch(r"k[A-Z][A-Za-z0-9]*", entry.fields["same"]):
            raise TextsError("%s: %s: same names a text, kName" % (entry.where, entry.name))
        return dict(entry.fields)
    missing = [name for name in FIELDS["page"] if name not in entry.fields]
    if missing:
        raise TextsError("%s: %s lacks %s" % (entry.where, entry.name, ", ".join(missing)))
    fields = {name: numbered(entry, text) for name, text in entry.fields.items()}
    for text in fields.values():
        if re.sub(r"\{\d+\}", "", text).count("{") or "}" in re.sub(r"\{\d+\}", "", text):
            raise TextsError("%s: %s: a brace that is not a place" % (entry.where, entry.name))
    return fields


def resolved_pages(catalogues, rows_of):
    """The page texts, in order, as (name, en, zh): each `same` replaced by
    the program's text of that name, which must be one, in UTF-8."""
    shared = {}
    for catalogue in catalogues:
        if catalogue["kind"] in SHARED_KINDS:
            for entry, fields in rows_of[catalogue["name"]]:
                shared.setdefault(entry.name, []).append(fields)
    texts = []
    for catalogue in catalogues:
        if catalogue["kind"] != "page":
            continue
        for entry, fields in rows_of[catalogue["name"]]:
            if "same" in fields:
                found = shared.get(fields["same"], [])
                if len(found) != 1:
                    raise TextsError("%s: %s: same %s names %s text of the program's"
                                     % (entry.where, entry.name, fields["same"], "no" if not found else "more than one"))
                fields = found[0]
            texts.append((entry.name, fields["en"], fields["zh"]))
    return texts


def js_string(text):
    """A JavaScript string literal of the text."""
    return json.dumps(text, ensure_ascii=False)


def page_script(texts):
    """The page's script of its texts."""
    out = [
        "// Made by tools/make_texts.py from the .texts files; edit those, not this file.",
        "// The page's words in its two languages, each place {k}.",
        "'use strict';",
        "",
        "(function () {",
        "  const L = (window.Linklist = window.Linklist || {});",
        "  L.texts = {",
    ]
    for name, en, zh in texts:
        out.append("    %s: { en: %s, zh: %s }," % (name, js_string(en), js_string(zh)))
    out.extend(["  };", "})();", ""])
    return "\n".join(out)


# ------------------------------------------------------------ writing


def escaped(char):
    """One character of a text as it stands in a C++ literal, GBK bytes escaped."""
    if char == "\n":
        return "\\n"
    if char == "\t":
        return "\\t"
    if char in '"\\':
        return "\\" + char
    if 0x20 <= ord(char) < 0x7F:
        return char
    return "".join("\\x%02x" % byte for byte in char.encode("gbk"))


def c_literal_pieces(text):
    """Adjacent C++ string literals that spell the text in GBK: a new piece
    starts where a line would grow too wide, and after a hex escape that a hex
    digit follows (which would otherwise continue the escape)."""
    pieces = []
    current = ""
    after_hex = False
    for char in text:
        part = escaped(char)
        continues_escape = after_hex and part[0] in "0123456789abcdefABCDEF"
        if current and (continues_escape or len(current) + len(part) + 2 > PIECE_COLUMNS):
            pieces.append('"%s"' % current)
            current = ""
        current += part
        after_hex = part.startswith("\\x")
    pieces.append('"%s"' % current)
    return pieces


def indented(text, indent):
    return "\n".join(indent + piece for piece in c_literal_pieces(text))


def shown(text):
    return text.replace("\n", "\\n").replace("\t", "\\t").rstrip()


def gbk_part(rows, out):
    for entry, fields in rows:
        out.append("")
        out.append("// %s" % shown(fields["text"]))
        out.append("inline constexpr char %s[] =" % entry.name)
        out.append(indented(fields["text"], "    ") + ";")
    out.append("")
    out.append("// Every text above, for the tests that check each is GBK.")
    out.append("inline constexpr const char* kAllTexts[] = {")
    out.extend("    %s," % entry.name for entry, _ in rows)
    out.append("};")


def text_part(rows, out, namespace, all_texts):
    prefix = "" if namespace.startswith("steps::") else "steps::"
    for entry, fields in rows:
        key = entry.name[1].lower() + entry.name[2:]
        out.append("")
        out.append("// %s" % shown(fields["zh"]))
        out.append("inline constexpr %sText %s = {" % (prefix, entry.name))
        out.append('    "%s", "%s",' % (key, " ".join(entry.places)))
        out.append(indented(fields["en"], "    ") + ",")
        out.append(indented(fields["zh"], "    ") + "};")
    if all_texts:
        out.append("")
        out.append("// Every text above, for the tests.")
        out.append("inline constexpr const %sText* kAllTexts[] = {" % prefix)
        out.extend("    &%s," % entry.name for entry, _ in rows)
        out.append("};")
        learned = [(entry, fields) for entry, fields in rows if "learn-en" in fields]
        out.append("")
        out.append("// The English said in quiz and practice modes in place of a text's own,")
        out.append("// where the program's own English is not good English.")
        out.append("struct LearningEnglish {")
        out.append("    const %sText* text;" % prefix)
        out.append("    const char* en;")
        out.append("};")
        out.append("")
        out.append("inline constexpr LearningEnglish kLearningEnglish[] = {")
        for entry, fields in learned:
            out.append("    {&%s," % entry.name)
            out.append(indented(fields["learn-en"], "     ") + "},")
        out.append("};")


def growth_part(rows, out):
    out.append("")
    out.append("struct Text {")
    out.append("    const char* en;")
    out.append("    const char* zh;")
    out.append("};")
    for entry, fields in rows:
        out.append("")
        out.append("// %s" % fields["zh"])
        out.append("inline constexpr Text %s = {" % entry.name)
        out.append(indented(fields["en"], "    ") + ",")
        out.append(indented(fields["zh"], "    ") + "};")


def misconceptions_part(rows, out):
    out.append("")
    out.append("// The named misconceptions by name, as the moves that make them say it: the")
    out.append("// only place where each id is written.")
    out.append("namespace mistake {")
    for entry, _ in rows:
        out.append('inline constexpr MistakeName k%s{"%s"};' % (constant_of(entry.name), entry.name))
    out.append("} // namespace mistake")
    out.append("")
    out.append("// The named misconceptions: their stable ids, names and explanations.")
    out.append("struct Misconception {")
    out.append("    const char* id;")
    out.append("    Text name;")
    out.append("    Text why;")
    out.append("};")
    out.append("")
    out.append("inline constexpr Misconception kMisconceptions[] = {")
    for entry, fields in rows:
        key = constant_of(entry.name)
        out.append("    // %s：%s" % (fields["name-zh"], fields["why-zh"]))
        out.append("    {mistake::k%s.id," % key)
        out.append('     {"misconception%s", "",' % key)
        out.append(indented(fields["name-en"], "      ") + ",")
        out.append(indented(fields["name-zh"], "      ") + "},")
        out.append('     {"why%s", "",' % key)
        out.append(indented(fields["why-en"], "      ") + ",")
        out.append(indented(fields["why-zh"], "      ") + "}},")
    out.append("};")


def constant_of(mistake_id):
    """A misconception's name as a C++ constant: swap-overwrites, SwapOverwrites."""
    return "".join(part.capitalize() for part in mistake_id.split("-"))


def header(catalogues, rows_of):
    """One header's text: the parts of its catalogues, in their order."""
    first = catalogues[0]
    namespace = first["namespace"]
    out = [
        "// Made by tools/make_texts.py from the .texts files; edit those, not this file.",
        "// The texts of %s: English, and Chinese as GBK (code page 936) bytes." % first["about"],
        "// clang-format off",
        "#pragma once",
    ]
    includes = []
    if any(c["kind"] == "misconceptions" for c in catalogues):
        includes.append('#include "steps/record/names.h"')
    if any(c["kind"] in ("text", "words", "misconceptions") for c in catalogues):
        includes.append('#include "steps/record/text.h"')
    if includes:
        out.append("")
        out.extend(includes)
    out.extend(["", "namespace %s {" % namespace])
    for catalogue in catalogues:
        if catalogue["namespace"] != namespace:
            raise TextsError("the catalogues of %s differ in namespace" % catalogue["header"])
        rows = rows_of[catalogue["name"]]
        kind = catalogue["kind"]
        if kind == "gbk":
            gbk_part(rows, out)
        elif kind in ("text", "words"):
            text_part(rows, out, namespace, kind == "words")
        elif kind == "growth":
            growth_part(rows, out)
        else:
            misconceptions_part(rows, out)
    out.extend(["", "} // namespace %s" % namespace, "// clang-format on", ""])
    return "\n".join(out)


# The header of every place name of the texts, as constants.
PLACES_HEADER = "steps/record/place_names.h"


def places_header(catalogues, rows_of):
    """The names of the places of every text (steps::Text), as constants."""
    names = set()
    for catalogue in catalogues:
        if catalogue["kind"] in ("text", "words"):
            for entry, _ in rows_of[catalogue["name"]]:
                names.update(entry.places)
    out = [
        "// Made by tools/make_texts.py from the .texts files; edit those, not this file.",
        "// The names of the texts' places, as the code that reads a decision's `about`",
        "// or counts an entry's work names them.",
        "#pragma once",
        "",
        '#include "steps/record/names.h"',
        "",
        "namespace steps::place {",
        "",
    ]
    for name in sorted(names):
        out.append('inline constexpr PlaceName k%s%s{"%s"};' % (name[0].upper(), name[1:], name))
    out.extend(["", "} // namespace steps::place", ""])
    return "\n".join(out)


def read_catalogues(path):
    """The catalogues, in order: name, kind, header, namespace, about."""
    catalogues = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            parts = line.split(None, 4)
            if len(parts) != 5 or parts[1] not in FIELDS:
                raise TextsError("%s:%d: name kind header namespace about" % (path, number))
            catalogues.append(dict(zip(("name", "kind", "header", "namespace", "about"),
                                       [p.strip() for p in parts])))
    return catalogues


def write_if_changed(path, text):
    data = text.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as old:
            if old.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".new", "wb") as new:
        new.write(data)
    os.replace(path + ".new", path)


def main(argv):
    parser = argparse.ArgumentParser(description="Makes the text headers from the .texts files.")
    parser.add_argument("--catalogues", required=True)
    parser.add_argument("--out")
    parser.add_argument("--outputs", action="store_true", help="list the headers and exit")
    parser.add_argument("--js", help="write the page's texts to this script")
    parser.add_argument("texts", nargs="*")
    args = parser.parse_args(argv)
    try:
        catalogues = read_catalogues(args.catalogues)
        headers = []
        for catalogue in catalogues:
            if catalogue["kind"] != "page" and catalogue["header"] not in headers:
                headers.append(catalogue["header"])
        if args.outputs:
            print("\n".join(headers + [PLACES_HEADER]))
            return 0
        kinds = {c["name"]: c["kind"] for c in catalogues}
        namespaces = {c["name"]: c["namespace"] for c in catalogues}
        rows_of = {c["name"]: [] for c in catalogues}
        seen = {}
        for path in args.texts:
            for entry in read_texts(path, kinds):
                key = (namespaces[entry.catalogue], kinds[entry.catalogue] == "misconceptions", entry.name)
                if key in seen:
                    raise TextsError("%s: %s is already written at %s" % (entry.where, entry.name, seen[key]))
                seen[key] = entry.where
                rows_of[entry.catalogue].append((entry, checked(entry, kinds[entry.catalogue])))
        pages = resolved_pages(catalogues, rows_of)
        if args.js is not None:
            write_if_changed(args.js, page_script(pages))
        if args.out is None:
            return 0
        for name in headers:
            parts = [c for c in catalogues if c["header"] == name]
            write_if_changed(os.path.join(args.out, name), header(parts, rows_of))
        write_if_changed(os.path.join(args.out, PLACES_HEADER), places_header(catalogues, rows_of))
        includes = ['#include "%s"' % name for name in headers + [PLACES_HEADER]]
        write_if_changed(os.path.join(args.out, "all_texts.cpp"),
                         "// Made by tools/make_texts.py: every text header, compiled on its own.\n"
                         + "\n".join(includes) + "\n")
    except (TextsError, OSError) as error:
        print("make_texts.py: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
