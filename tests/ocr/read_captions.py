#!/usr/bin/env python3
"""Reads every caption of both windows with OCR (tesseract), where the
window's screenshot shows it and where the platform's own drawing of the
same caption has it, both cut out and enlarged alike. Fails where the
screenshot reads fewer of a caption's words than the platform's drawing:
OCR's own misreadings, the same in both, cancel out. Prints per window how
many caption words OCR read whole in each, and every word the screenshot
lost with what OCR read there.

A word counts as read where its letters stand in OCR's reading, spaces and
case aside: OCR joins words a narrow space apart ("comi" for "com i") and
guesses the case of a letter alone ("oK"), but a lost stroke changes the
letters themselves ("rernove"). Each part is read three ways (black and white
at two levels, and grey), and the best reading counts, so that OCR's
stumbles over one of them do not.

read_captions.py FOLDER [TAG]
FOLDER holds what caption_sheet wrote; TAG names the run in the report."""
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
from pathlib import Path

WINDOWS = (("Form1", "main window"), ("frmAbout", "About window"))
# A few pixels around the caption's box, and white around the enlarged part,
# for OCR's sake; without the black and white ones OCR finds no word within
# a button's edges.
MARGIN = 3
READINGS = (("-threshold", "50%"), ("-threshold", "65%"), ())


def words(text):
    return re.findall(r"[a-z]+", text.lower())


def letters(text):
    return re.sub(r"[^a-z]", "", text.lower())


def read(image, box, name, reading):
    x, y, width, height = box
    part = image.with_name(f"{image.stem}-{name}-{reading}.png")
    subprocess.run(["convert", str(image), "-crop",
                    f"{width + 2 * MARGIN}x{height + 2 * MARGIN}+{max(x - MARGIN, 0)}+"
                    f"{max(y - MARGIN, 0)}", "+repage", "-colorspace", "Gray", "-resize", "300%",
                    *READINGS[reading], "-bordercolor", "white", "-border", "20", str(part)],
                   check=True)
    result = subprocess.run(["tesseract", str(part), "stdout", "--psm", "6"], check=True,
                            capture_output=True, text=True,
                            env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    return " ".join(result.stdout.split())


def readings(pool, image, box, name):
    return [pool.submit(read, image, box, name, reading) for reading in range(len(READINGS))]


# How many of the caption's n times the word w OCR read in the best reading.
def times_read(text, word, n, reads):
    wanted = letters(text).count(word)
    return max(max(0, n - max(0, wanted - letters(r.result()).count(word))) for r in reads)


def report(folder, window, title, tag, pool):
    rows = []
    for line in (folder / f"{window}-captions.txt").read_text().splitlines():
        name, shown, drawn, text = line.split("\t")
        rows.append((name, tuple(map(int, shown.split())), tuple(map(int, drawn.split())), text))
    shot = folder / f"{window}-shot.png"
    reference = folder / f"{window}-reference.png"
    reads = [(readings(pool, shot, shown, name), readings(pool, reference, drawn, name))
             for name, shown, drawn, _ in rows]
    totals = collections.Counter()
    lost = []
    for (name, _, _, text), (in_shot, in_reference) in zip(rows, reads):
        for word, n in collections.Counter(words(text)).items():
            read_shot = times_read(text, word, n, in_shot)
            read_reference = times_read(text, word, n, in_reference)
            for key, count in (("words", n), ("shot", read_shot), ("reference", read_reference)):
                totals[key] += count
                if "m" in word:
                    totals["m " + key] += count
            if read_shot < read_reference:
                lost.append(f"  misread in {name}: {word!r} ({read_shot} of {n} in the screenshot, "
                            f"{read_reference} in the platform's drawing); OCR read "
                            f"{' / '.join(repr(r.result()) for r in in_shot)} for {text!r}")
    print(f"{tag}, {title}: OCR read {totals['shot']} of {totals['words']} caption words whole "
          f"({totals['m shot']} of {totals['m words']} with an m) in the screenshot, "
          f"{totals['reference']} ({totals['m reference']}) in the platform's drawing")
    for line in lost:
        print(line)
    return not lost


def main():
    folder = Path(sys.argv[1])
    tag = sys.argv[2] if len(sys.argv) > 2 else folder.name
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = [report(folder, window, title, tag, pool) for window, title in WINDOWS]
    if not all(results):
        print(f"{tag}: the program's text reads worse than the platform's own", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
