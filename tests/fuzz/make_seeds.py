#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets under tests/fuzz/corpus/.

program/: standard input for the whole program (menu choices, every entry's
prompts, junk, very long numbers, blank-only lines, CR LF line ends); the
target takes the first 24 lines of an input.
input_model/: standard input followed by the bytes that choose how the
source hands it out and which prompts run (FuzzedDataProvider takes those
from the end of the input, last byte first).

Regression inputs found by fuzzing are kept beside the seeds under names
starting with "regression-"; this script leaves them alone.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

PROGRAM = {
    "exit": b"10\n\n",
    "languages": b"0\n0\n10\n\n",
    "entry-1": b"1\n\n10\n\n",
    "entry-2": b"2\n\n10\n\n",
    "entry-3": b"3\n\n10\n\n",
    "entry-4": b"4\n\n10\n\n",
    "entry-5": b"5\n\n10\n\n",
    "entry-6": b"6\n50\n\n10\n\n",
    "entry-6-junk": b"6\nabc\n99999999999\n-7\n\n10\n\n",
    "entry-7": b"7\n42\n\n7\n-2147483648\n\n7\n2147483647\n\n10\n\n",
    "entry-8": b"8\n10\n20\n\n10\n\n",
    "entry-8-complaint": b"8\n20\n10\nx\n30\n\n10\n\n",
    "entry-8-everything": b"8\n-2147483648\n2147483647\n\n1\n\n4\n\n5\n\n6\n1\n\n10\n\n",
    "entry-9-defaults": b"9\n\n\n\n\n10\n\n",
    "entry-9-numbers": b"9\n12\n3\n2\n\n9\n1\n0\n-5\n\n10\n\n",
    "entry-9-refused": b"9\n0\n10001\nx\n\n-2147483648\n2147483647\n\n10\n\n",
    "no-operation": b"11\n\n12\nxyz\n13\n\n14\n\n15\n\n16\n\n10\n\n",
    "menu-junk": b"abc\n-1\n17\n+\nx10\n\xff\xfe\n\x00\x00\n\x81\n\xd6\xd0\n10\n\n",
    "long-numbers": b"99999999999999999999\n-2147483649\n2147483648\n" + b"9" * 300 + b"\n10\n\n",
    "blank-lines": b"   \n\t\t\n \v\f\r\n\n\n10\n\n",
    "crlf": b"6\r\n5\r\n\r\n9\r\n\r\n\r\n\r\n\r\n8\r\n1\r\n2\r\n\r\n10\r\n\r\n",
    "signs-and-zeros": b"+0\n000\n0 10\n+5\n\n007\n1\n\n3 8\n\n3abc\n\n10\n\n",
    "ends-in-entry": b"8\n5\n",
    "ends-at-pause": b"1\n",
    "no-final-newline": b"6\n5",
    "entries-1-to-7": b"1\n\n2\n\n3\n\n4\n\n5\n\n6\n100\n\n7\n50\n\n10\n\n",
    "entries-8-and-9": b"8\n0\n49\n\n9\n\n\n\n\n0\n10\n\n",
}

# Step kinds of the input model target.
DISCARD, NUMBER, NUMBER_IN_RANGE, OR_DEFAULT, OR_DEFAULT_IN_RANGE, PAUSE, KEY = range(7)
BLOCKS = {1: 0, 2: 1, 3: 2, 5: 3, 8: 4, 64: 5, 4096: 6, 65536: 7}


def model_input(text, steps, block=65536, error_at_end=False, pad=None):
    """text: standard input; steps: (kind, lo, hi) triples; pad: None or
    (filler byte, length over 65536, with line end)."""
    tail = [BLOCKS[block], int(error_at_end)]
    if pad is None:
        tail.append(1)
    else:
        tail += [0, pad[1], pad[0], int(pad[2])]
    tail.append(len(steps) - 1)
    for kind, lo, hi in steps:
        tail += [kind, lo + 20, hi - lo]
    return text + bytes(reversed(tail))


def menu(lo=0, hi=16):
    return [(DISCARD, 0, 0), (NUMBER_IN_RANGE, lo, hi), (DISCARD, 0, 0)]


INPUT_MODEL = {
    "menu-then-pause": model_input(b"abc\n17\n5 x\nkey\n", menu() + [(PAUSE, 0, 0)]),
    "number-reads": model_input(b"  12 -3\n+7x\n\n\n2147483647 -2147483648 2147483648\n",
                                [(NUMBER, 0, 0)] * 6),
    "defaults": model_input(b"\n x\n\n 12\n\r\n", [(OR_DEFAULT, 0, 0), (DISCARD, 0, 0)] * 4),
    "josephus": model_input(b"0\n10001\n\n5\n\n", [(DISCARD, 0, 0), (OR_DEFAULT_IN_RANGE, 1, 20)] * 3
                            + [(DISCARD, 0, 0), (OR_DEFAULT, 0, 0)]),
    "bounds": model_input(b"5\n3\n-1\n8\n", [(DISCARD, 0, 0), (NUMBER, 0, 0), (DISCARD, 0, 0),
                                             (NUMBER_IN_RANGE, 5, 40)]),
    "crlf-small-blocks": model_input(b"7\r\n\r\n\r\nx\r\n9\r\n", [(NUMBER, 0, 0), (DISCARD, 0, 0),
                                     (OR_DEFAULT, 0, 0), (KEY, 0, 0), (OR_DEFAULT, 0, 0),
                                     (PAUSE, 0, 0), (NUMBER, 0, 0)], block=1),
    "lone-cr": model_input(b"4\r5\n\r\r\n\r", [(NUMBER, 0, 0), (NUMBER, 0, 0), (KEY, 0, 0), (KEY, 0, 0),
                                           (OR_DEFAULT, 0, 0), (NUMBER, 0, 0)], block=2),
    "junk-bytes": model_input(b"\x00\xff\n\x81\x40\n-\n+-1\n--2\n 3", [(NUMBER, 0, 0)] * 3, block=3),
    "long-digits": model_input(b"9" * 200 + b"\n-" + b"0" * 200 + b"42\n", [(NUMBER, 0, 0)] * 2, block=8),
    "read-error": model_input(b"1\n2", [(NUMBER, 0, 0), (NUMBER, 0, 0), (NUMBER, 0, 0)], error_at_end=True),
    "long-blank-line": model_input(b"5\n6\n", [(NUMBER, 0, 0), (DISCARD, 0, 0), (NUMBER, 0, 0)],
                                   block=4096, pad=(ord(" "), 0, False)),
    "long-junk-line": model_input(b"5\n6\n", menu(0, 9) + [(NUMBER, 0, 0)], pad=(ord("x"), 9, True)),
}


def learning_input(mode, count, width, main=(), second=(), replies=b"", student=b"", assignment=0):
    """The learning target's input: its option bytes (see learning_fuzz.cpp),
    then standard input."""
    head = [mode, count - 1, width - 60, len(main)] + [v & 0xFF for v in main]
    head += [len(second)] + [v & 0xFF for v in second]
    head += [len(student)] + list(student) + [assignment]
    return bytes(head) + replies


STEPS, QUIZ, FIX, UNDO, ENGLISH, CODE_OFF = 0, 1, 2, 3, 4, 8
EVERY_ENTRY = b"".join(choice + b"a\nb\nc\nd\n\n" for choice in
                       (b"1\n", b"4\n", b"6\n12\n", b"7\n6\n", b"8\n2\n6\n", b"9\n7\n3\n1\n")) + b"10\n\n"
FULL_WIDTH_B = "\uff42".encode("utf-8")
LEARNING = {
    "quiz-interval": learning_input(QUIZ | ENGLISH, 2, 80, (5, 1, 4, 9, 2), (), b"8\n2\n4\na\nb\n\n10\n\n"),
    "quiz-full-width": learning_input(QUIZ, 3, 60, (5, 1, 4), (), b"8\n2\n4\n" + FULL_WIDTH_B + b"\n\xa3\xe1\nb)\na.\n\n10\n\n"),
    "practice-fix-every-entry": learning_input(FIX | ENGLISH, 3, 100, (5, 3, 8, 1, 9, 2, 7), (4, 8, 6, 1), EVERY_ENTRY),
    "practice-undo-every-entry": learning_input(UNDO | CODE_OFF, 2, 70, (5, 3, 8, 1, 9, 2, 7), (4, 8, 6, 1), EVERY_ENTRY),
    "practice-undo-negatives": learning_input(UNDO | ENGLISH, 8, 200, (-128, 127, 0, -1, 0), (0, 0), EVERY_ENTRY),
    "practice-ends-at-move": learning_input(FIX, 4, 80, (), (), b"8\n1\n3\na\n"),
    "steps-back-and-run-on": learning_input(STEPS | ENGLISH, 1, 60, (3, 1, 2, 9), (5, 4, 8),
                                            b"4\n\nb\nb\ns\n\nc\n\n9\n5\n2\n1\nc\n\n10\n\n"),
    "quiz-default-lists": learning_input(QUIZ, 8, 60, (), (), b"5\n\na\n\n6\n0\na\n\n10\n\n"),
    # Assignments (1 steps, 2 quiz, 3 practice) and students' ids.
    "assignment-steps": learning_input(STEPS | ENGLISH, 1, 80, (), (), b"\nb\ns\nc\n\n\n\n\n\n\n", b"s1", 1),
    "assignment-quiz-formula-id": learning_input(QUIZ, 1, 60, (), (), b"a\nb\n\na\n\nc\nd\n\n",
                                                 b"=1+2", 2),
    "assignment-practice-odd-id": learning_input(UNDO | ENGLISH, 1, 90, (), (), b"a\nb\nc\n\n" * 3,
                                                 b"\x01\t\xd6\xd0\xe4\xb8\xad" + b"x" * 93, 3),
    "student-quiz": learning_input(QUIZ | ENGLISH, 2, 60, (5, 1, 4), (), b"8\n2\n4\na\nb\n\n10\n\n", b"+st", 0),
}


def write(folder, seeds):
    target = HERE / "corpus" / folder
    target.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (target / f"seed-{name}").write_bytes(data)


if __name__ == "__main__":
    write("program", PROGRAM)
    write("input_model", INPUT_MODEL)
    write("learning", LEARNING)
