#!/usr/bin/env python3
"""Checks that plistlib reads each property list our writer wrote as our own reader did.

Takes a folder of <name>.plist files (what our writer wrote) and <name>.dump files (what our
reader read back from them, one typed line per value, as fuzz/fuzz_plist.cpp writes them).
Exits 1 naming every file where the two readings differ."""
import datetime
import math
import plistlib
import struct
import sys
from pathlib import Path

EPOCH = datetime.datetime(2001, 1, 1)


def units(text):
    return text.encode("utf-16-be", "surrogatepass").hex()


def dump(value, out):
    if isinstance(value, bool):
        out.append("b:%d" % value)
    elif isinstance(value, int):
        out.append("i:%d" % value)
    elif isinstance(value, float):
        if math.isnan(value):
            value = float("nan")
        out.append("r:%d" % struct.unpack("<Q", struct.pack("<d", value))[0])
    elif isinstance(value, str):
        out.append("s:" + units(value))
    elif isinstance(value, bytes):
        out.append("d:" + value.hex())
    elif isinstance(value, datetime.datetime):
        seconds = (value.replace(tzinfo=None) - EPOCH) // datetime.timedelta(seconds=1)
        out.append("t:%d" % seconds)
    elif isinstance(value, list):
        out.append("a:%d" % len(value))
        for item in value:
            dump(item, out)
    elif isinstance(value, dict):
        out.append("m:%d" % len(value))
        for key in sorted(value, key=units):
            out.append("k:" + units(key))
            dump(value[key], out)
    else:
        out.append("?")


def main(folder):
    failed = 0
    written = sorted(Path(folder).glob("*.plist"))
    for path in written:
        expected = path.with_suffix(".dump").read_text()
        try:
            out = []
            dump(plistlib.loads(path.read_bytes()), out)
            got = "\n".join(out) + "\n"
        except Exception as error:  # plistlib refusing the file is a finding too
            got = "refused: %s\n" % error
        if got != expected:
            failed += 1
            print("plistlib disagrees on %s:\n  ours:     %r\n  plistlib: %r" % (path, expected[:300], got[:300]))
    print("plistlib agrees on %d of %d written property lists" % (len(written) - failed, len(written)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
