#!/usr/bin/env python3
"""Rebuilds assets/fonts/GameSans.otf, the game's one face, as a subset of the Debian package's CJK font
holding only what the game can show: every character of every text file under assets/ (whatever its
language), every character of the string literals in the game's C++ sources, printable ASCII and
Latin-1, and the common CJK and full-width punctuation.

    python3 tools/subset_font.py            # rewrites the font (needs fonts-noto-cjk and fonttools)
    python3 tools/subset_font.py --list     # prints the characters it would keep, one line

Rerun it after adding or changing a text; the same inputs give the same bytes. The test
FontCoverageTest fails while a text holds a character the committed font lacks.
"""
import argparse
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SOURCE_INDEX = 2  # Simplified Chinese in the collection
OUTPUT = os.path.join(ROOT, "assets", "fonts", "GameSans.otf")
# The folders whose string literals can reach the screen.
CODE_DIRS = ["app", "common", "match", "fighter", "weapons", "cards", "ai", "feel", "progression", "menus",
             "services", "platform"]
ALWAYS = ([chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA0, 0x100)] +
          [chr(c) for c in range(0x2010, 0x2028)] + [chr(c) for c in range(0x2030, 0x203C)] +
          [chr(c) for c in range(0x3000, 0x3020)] + [chr(c) for c in range(0xFF01, 0xFF5F)])
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def text_files(folder):
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames.sort()
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            with open(path, "rb") as f:
                data = f.read()
            if b"\0" in data:
                continue  # sounds, the font itself
            try:
                yield path, data.decode("utf-8")
            except UnicodeDecodeError:
                continue


def characters():
    keep = set(ALWAYS)
    for _, text in text_files(os.path.join(ROOT, "assets")):
        keep.update(text)
    for d in CODE_DIRS:
        for path, text in text_files(os.path.join(ROOT, d)):
            if path.endswith((".cpp", ".h")):
                for literal in LITERAL.findall(text):
                    keep.update(literal)
    # Control characters are never drawn; a no-break space or a soft hyphen is.
    return "".join(sorted(c for c in keep if unicodedata.category(c) not in ("Cc", "Cs")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="print the characters kept and stop")
    args = parser.parse_args()
    chars = characters()
    if args.list:
        print(chars)
        return 0
    if not os.path.exists(SOURCE):
        sys.exit(f"{SOURCE} is missing: apt-get install fonts-noto-cjk")
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(chars)
        listing = f.name
    try:
        subprocess.run(["pyftsubset", SOURCE, f"--font-number={SOURCE_INDEX}", f"--text-file={listing}",
                        "--layout-features=kern,liga,locl", "--no-hinting", "--desubroutinize",
                        "--name-IDs=0,1,2,3,4,5,6,13,14", f"--output-file={OUTPUT}"], check=True)
    finally:
        os.unlink(listing)
    with open(OUTPUT, "rb") as f:
        data = f.read()
    print(f"{os.path.relpath(OUTPUT, ROOT)}: {len(chars)} characters, {len(data)} bytes, "
          f"sha256 {hashlib.sha256(data).hexdigest()[:16]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
