#!/usr/bin/env python3
"""Checks zelvora-pictures: it writes three distinct JPEG pictures of the right size, and it
fails with a message naming the path when it cannot write.

    check_pictures.py TOOL WORKDIR
"""

import os
import shutil
import subprocess
import sys

NAMES = ("imp1.jpg", "imp2.jpg", "imp3.jpg")
SIZE = (288, 338)


def jpeg_size(data):
    """(width, height) from the first start-of-frame segment."""
    assert data[:3] == b"\xff\xd8\xff", "no JPEG start marker"
    assert data[-2:] == b"\xff\xd9", "no JPEG end marker"
    pos = 2
    while pos + 4 <= len(data):
        assert data[pos] == 0xFF, "broken segment chain at %d" % pos
        marker = data[pos + 1]
        length = int.from_bytes(data[pos + 2:pos + 4], "big")
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height = int.from_bytes(data[pos + 5:pos + 7], "big")
            width = int.from_bytes(data[pos + 7:pos + 9], "big")
            return width, height
        pos += 2 + length
    raise AssertionError("no start-of-frame segment")


def run(tool, folder):
    return subprocess.run([tool, folder], capture_output=True, text=True)


def main(tool, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []

    out = os.path.join(work, "new", "ZVPh")
    r = run(tool, out)
    if r.returncode != 0:
        failures.append("writing into a new folder failed: %s" % r.stderr)
    else:
        contents = []
        for name in NAMES:
            with open(os.path.join(out, name), "rb") as f:
                data = f.read()
            try:
                size = jpeg_size(data)
                if size != SIZE:
                    failures.append("%s is %dx%d" % ((name,) + size))
            except AssertionError as e:
                failures.append("%s: %s" % (name, e))
            contents.append(data)
        if len(set(contents)) != len(NAMES):
            failures.append("two pictures are the same")
        leftovers = sorted(set(os.listdir(out)) - set(NAMES))
        if leftovers:
            failures.append("files left beside the pictures: %s" % leftovers)

    # A folder that cannot be made: its parent is a plain file.
    blocker = os.path.join(work, "plain-file")
    with open(blocker, "w") as f:
        f.write("x")
    bad = os.path.join(blocker, "ZVPh")
    # A picture that cannot be written: a folder stands where the file should go.
    taken = os.path.join(work, "taken")
    os.makedirs(os.path.join(taken, "imp2.jpg"))
    for folder, expected in ((bad, "cannot create the folder " + bad),
                             (taken, "cannot write " + os.path.join(taken, "imp2.jpg"))):
        r = run(tool, folder)
        if r.returncode == 0 or expected not in r.stderr:
            failures.append("%s: exit %d, stderr %r" % (folder, r.returncode, r.stderr))

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
