#!/usr/bin/env python3
"""Turns a trace of the program's write calls into a recording for io_floor.

The trace comes from
    strace -o TRACE -e trace=write -e signal=none -xx -s 16777216 PROGRAM
and holds one line per call: write(1, "\\x0a\\x09...", 123) = 123
SIZES gets the size of every write on standard output, one a line; BYTES gets
the bytes written, in order.

Usage: record_writes.py TRACE SIZES BYTES
"""
import re
import sys

WRITE = re.compile(r'^write\(1, "((?:\\x[0-9a-f]{2})*)", \d+\)\s+= (\d+)$')


def blocks(trace):
    for line in trace:
        match = WRITE.match(line.rstrip("\n"))
        if match:
            data = bytes.fromhex(match.group(1).replace("\\x", ""))
            yield data[: int(match.group(2))]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    count = 0
    with open(sys.argv[1]) as trace, open(sys.argv[2], "w") as sizes, open(sys.argv[3], "wb") as out:
        for data in blocks(trace):
            sizes.write("%d\n" % len(data))
            out.write(data)
            count += 1
    if count == 0:
        sys.exit("record_writes.py: no write on standard output in " + sys.argv[1])


if __name__ == "__main__":
    main()
