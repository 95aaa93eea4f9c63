#!/usr/bin/env python3
"""tools/make_texts.py on small .texts files: what it makes of a good one, and
that it refuses, with the file and line, each thing a .texts file must not
hold.

    python3 tests/make_texts_test.py tools/make_texts.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = None

CATALOGUES = """\
menu   gbk    gbk_text.h             gbk          the menu
steps  text   steps/record/step_texts.h  steps::text  step mode
mis    misconceptions steps/record/step_texts.h steps::text step mode
growth growth growth/growth_texts.h  growth::text the growth experiment
"""

GOOD = """\
# A comment.
[steps]
kCount (count total)
    en "{count} of {total} left"
    zh "剩下 {count} 个（共 {total} 个）"

kTwoLines
    en "\\n\\tfirst line\\n"
            "second \\"quoted\\" \\\\ line"
    zh "第一行"

[mis]
off-by-one
    name-en "off by one"
    name-zh "差一"
    why-en "the loop ends one early."
    why-zh "循环早结束一次。"
"""


def run(files, catalogues=CATALOGUES, js=False):
    """The tool's status, standard error and the headers it made (and the
    page's script, with js)."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "catalogues.txt"), "w", encoding="utf-8") as sink:
            sink.write(catalogues)
        paths = []
        for number, text in enumerate(files):
            path = os.path.join(folder, "f%d.texts" % number)
            with open(path, "w", encoding="utf-8") as sink:
                sink.write(text)
            paths.append(path)
        out = os.path.join(folder, "out")
        script = ["--js", os.path.join(out, "page_texts.js")] if js else []
        done = subprocess.run([sys.executable, TOOL, "--catalogues", os.path.join(folder, "catalogues.txt"),
                               "--out", out] + script + paths, capture_output=True)
        made = {}
        for root, _, names in os.walk(out):
            for name in names:
                with open(os.path.join(root, name), "rb") as source:
                    made[os.path.relpath(os.path.join(root, name), out)] = source.read()
        return done.returncode, done.stderr.decode("utf-8"), made


class MakesHeaders(unittest.TestCase):
    def test_a_good_file_becomes_numbered_places_and_gbk_bytes(self):
        status, errors, made = run([GOOD])
        self.assertEqual((status, errors), (0, ""))
        steps = made["steps/record/step_texts.h"].decode("utf-8")

        def gbk(text):
            return "".join("\\x%02x" % byte for byte in text.encode("gbk"))

        self.assertIn('inline constexpr Text kCount = {\n    "count", "count total",\n'
                      '    "{0} of {1} left",\n'
                      '    "%s {0} %s {1} %s"};' % (gbk("剩下"), gbk("个（共"), gbk("个）")), steps)
        self.assertIn('"\\n\\tfirst line\\nsecond \\"quoted\\" \\\\ line"', steps)
        self.assertIn('namespace mistake {\ninline constexpr MistakeName kOffByOne{"off-by-one"};\n}', steps)
        self.assertIn('{mistake::kOffByOne.id,\n     {"misconceptionOffByOne", "",\n      "off by one",', steps)
        self.assertEqual(sorted(made), ["all_texts.cpp", "gbk_text.h", "growth/growth_texts.h",
                                        "steps/record/place_names.h", "steps/record/step_texts.h"])
        places = made["steps/record/place_names.h"].decode("ascii")
        self.assertIn('inline constexpr PlaceName kCount{"count"};\ninline constexpr PlaceName kTotal{"total"};',
                      places)
        self.assertIn(b'#include "growth/growth_texts.h"', made["all_texts.cpp"])

    def test_the_same_files_make_the_same_bytes(self):
        self.assertEqual(run([GOOD])[2], run([GOOD])[2])


class Refuses(unittest.TestCase):
    CASES = [
        # (what, file, the words of the complaint)
        ("a place not among the text's places", '[steps]\nkA (n)\n    en "{m}"\n    zh "{m}"\n',
         "f0.texts:2: kA: the place {m} is not among its places (n)"),
        ("places that differ between the languages", '[steps]\nkA (n m)\n    en "{n}"\n    zh "{m}"\n',
         "kA: both languages use the same places"),
        ("a character GBK lacks", '[steps]\nkA\n    en "a"\n    zh "\U0001F600"\n', "GBK lacks"),
        ("non-ASCII English in step mode", '[steps]\nkA\n    en "caf\u00e9"\n    zh "a"\n', "English is ASCII"),
        ("a missing language", '[steps]\nkA\n    en "a"\n', "kA lacks zh"),
        ("a field given twice", '[steps]\nkA\n    en "a"\n    en "b"\n', "field en is unknown here or given twice"),
        ("a field of another kind", '[steps]\nkA\n    text "a"\n', "field text is unknown here"),
        ("an unknown catalogue", '[nowhere]\nkA\n', "unknown catalogue [nowhere]"),
        ("a text before any catalogue", 'kA\n    en "a"\n', "a text before any [catalogue] line"),
        ("a stray brace", '[steps]\nkA\n    en "{"\n    zh "{"\n', "a place"),
        ("an unknown escape", '[steps]\nkA\n    en "\\q"\n    zh "a"\n', "unknown escape"),
        ("a bare quote inside a string", '[steps]\nkA\n    en "a"b"\n    zh "a"\n', "a quote inside a string"),
        ("blanks after a line", '[steps]\nkA \n', "a line ends in blanks"),
        ("a Chinese prompt without its colon", '[steps]\nkAsk\n    en "a"\n    zh "\\n\\t请输入值"\n',
         "a Chinese prompt ends with a full-width colon"),
        ("a menu line of the wrong width", '[menu]\nkMenuTop\n    text "====="\n', "a menu line is 63 bytes"),
        ("a misconception id that is not lower-case words",
         '[mis]\nOffByOne\n    name-en "a"\n    name-zh "a"\n    why-en "a"\n    why-zh "a"\n',
         "a misconception's id is lower-case words"),
        ("a name that is not a C++ constant", '[steps]\nsome-name\n    en "a"\n    zh "a"\n',
         "a text's name is a C++ constant"),
    ]

    def test_each_fault_with_its_file_and_line(self):
        for what, text, words in self.CASES:
            with self.subTest(what):
                status, errors, made = run([text])
                self.assertEqual(status, 1)
                self.assertIn(words, errors)
                self.assertIn("f0.texts:", errors)
                self.assertEqual(made, {})

    def test_a_name_written_in_two_files(self):
        status, errors, _ = run([GOOD, '[steps]\nkCount\n    en "a"\n    zh "a"\n'])
        self.assertEqual(status, 1)
        self.assertIn("f1.texts:2: kCount is already written at", errors)


class LearningEnglish(unittest.TestCase):
    """learn-en: an entry's English in quiz and practice modes, in place of its own."""

    WORDS = "words  words  entries/entry_texts.h  entries::words  the entries\n"

    def test_a_text_with_learn_en_is_listed_with_it(self):
        status, errors, made = run(['[words]\nkNoPair (sum)\n    en "no pair is:{sum}"\n    zh "没有 {sum}"\n'
                                    '    learn-en "No pair adds up to {sum}."\n\n'
                                    'kPlain\n    en "a"\n    zh "a"\n'], self.WORDS)
        self.assertEqual((status, errors), (0, ""))
        words = made["entries/entry_texts.h"].decode("utf-8")
        self.assertIn('inline constexpr LearningEnglish kLearningEnglish[] = {\n'
                      '    {&kNoPair,\n     "No pair adds up to {0}."},\n};', words)
        self.assertNotIn("{&kPlain", words)

    def test_refused(self):
        for what, text, words in [
            ("non-ASCII", '[words]\nkA\n    en "a"\n    zh "a"\n    learn-en "caf\u00e9"\n', "English is ASCII"),
            ("other places", '[words]\nkA (n)\n    en "{n}"\n    zh "{n}"\n    learn-en "a"\n',
             "learn-en uses the places of en"),
            ("in step mode's texts", '[steps]\nkA\n    en "a"\n    zh "a"\n    learn-en "a"\n',
             "field learn-en is unknown here"),
        ]:
            with self.subTest(what):
                status, errors, made = run([text], self.WORDS + CATALOGUES)
                self.assertEqual(status, 1)
                self.assertIn(words, errors)
                self.assertEqual(made, {})


class PageScript(unittest.TestCase):
    """A page catalogue: no header, a script of its texts, the program's texts
    it shares taken whole."""

    PAGE = "page  page  page_texts.js  Linklist.texts  the page\n"
    FILE = ('[page]\nkBack\n    en "Back \u2190"\n    zh "上一步"\n\n'
            'kMs (ms)\n    en "{ms} ms"\n    zh "{ms} 毫秒"\n\n'
            'kLeft\n    same "kCount"\n')

    def test_the_script_holds_its_texts_and_the_shared_ones(self):
        status, errors, made = run([GOOD, self.FILE], CATALOGUES + self.PAGE, js=True)
        self.assertEqual((status, errors), (0, ""))
        self.assertEqual(made["page_texts.js"].decode("utf-8"), (
            "// Made by tools/make_texts.py from the .texts files; edit those, not this file.\n"
            "// The page's words in its two languages, each place {k}.\n"
            "'use strict';\n"
            "\n"
            "(function () {\n"
            "  const L = (window.Linklist = window.Linklist || {});\n"
            "  L.texts = {\n"
            '    kBack: { en: "Back \u2190", zh: "上一步" },\n'
            '    kMs: { en: "{0} ms", zh: "{0} 毫秒" },\n'
            '    kLeft: { en: "{0} of {1} left", zh: "剩下 {0} 个（共 {1} 个）" },\n'
            "  };\n"
            "})();\n"))
        # No header for the page: the headers are those without it.
        self.assertEqual(sorted(made), sorted(list(run([GOOD])[2]) + ["page_texts.js"]))

    def test_refused(self):
        for what, text, words in [
            ("a same that names no text", '[page]\nkA\n    same "kNowhere"\n', "kA: same kNowhere names no text"),
            ("a same with words of its own", '[page]\nkA\n    same "kCount"\n    en "a"\n',
             "kA: a text that is the same as another has no fields or places of its own"),
            ("a missing language", '[page]\nkA\n    en "a"\n', "kA lacks zh"),
            ("a place not among its places", '[page]\nkA (n)\n    en "{n}"\n    zh "{m}"\n',
             "kA: the place {m} is not among its places (n)"),
        ]:
            with self.subTest(what):
                status, errors, made = run([GOOD, text], CATALOGUES + self.PAGE, js=True)
                self.assertEqual(status, 1)
                self.assertIn(words, errors)
                self.assertIn("f1.texts:", errors)
                self.assertEqual(made, {})


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
