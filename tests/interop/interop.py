#!/usr/bin/env python3
"""Checks that the library tool and the plain-Python codec read each other's files.

    interop.py known-answers
    interop.py encrypt TOOL WORKDIR      the tool encrypts a fixture, Python decrypts it
    interop.py decrypt TOOL WORKDIR      Python encrypts the fixture and the sample library,
                                         the tool decrypts them
    interop.py runtime RUNTIME DATA      the built runtime folder against the data sources
"""

import base64
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_TOOLS = os.path.join(HERE, "..", "..", "data", "tools")
sys.path.insert(0, DATA_TOOLS)

import cellcodec  # noqa: E402
import gridtext  # noqa: E402

LIBRARY_ENCRYPTED = (1, 2, 3, 64, 65)
STEP_ENCRYPTED = range(0, 9)


class Failures:
    def __init__(self):
        self.items = []

    def check(self, ok, what):
        if not ok:
            self.items.append(what)
        return ok

    def equal(self, got, want, what):
        return self.check(got == want, "%s: got %r, want %r" % (what, got, want))

    def rows(self, got, want, what):
        """Two tables, told apart field by field."""
        self.equal(len(got), len(want), what + ": number of rows")
        for r, (g, w) in enumerate(zip(got, want)):
            if len(g) != len(w):
                self.check(False, "%s row %d: %d fields, want %d" % (what, r, len(g), len(w)))
                continue
            for c, (x, y) in enumerate(zip(g, w)):
                self.equal(x, y, "%s row %d field %d" % (what, r, c))

    def report(self):
        for item in self.items[:40]:
            print("FAIL:", item)
        if len(self.items) > 40:
            print("... and %d more" % (len(self.items) - 40))
        return 1 if self.items else 0


# --- the fixture --------------------------------------------------------------------------

def flags(*on):
    return ["True" if i in on else "False" for i in range(60)]


def step(*cells, mod=False, sine=True):
    cells = list(cells) + [""] * (9 - len(cells))
    return cells + ["True" if mod else "False", "True" if sine else "False"]


# Texts that stress the file format and the code page: a comma, double quotes, a line
# break, Windows-1252 letters and signs, a character the code page lacks (it becomes "?"),
# and texts of 7, 8 and 16 bytes at the block boundaries.
FIXTURE = [
    (["1", "00010", "Tones, low", 'Sample "A"\r\nsecond line'] + flags(0, 59) + ["", ""],
     [step("528.5", "1.25"), step("741", "1.25", "", "", "20", "300", mod=True)]),
    (["2", "00020", "Caf\u00e9 \u2013 \u00bd tone \u20ac", "Omega \u03a9 sign"] + flags(13)
     + ["999.9", "77"],
     [step("0.01", "3", "0.00", "0.00", "0", "0", "0", "0", "0"),
      step("22000", "5", "100", "2.5", "", "", "400", "7", "1", sine=False),
      step("7.83", "2")]),
    (["3", "00030", "1234567", "12345678"] + flags() + ["", ""], []),
    (["4", "00040", "1234567812345678", ""] + flags(*range(60)) + ["", ""],
     [step(str(100 * (i + 1)), str(i + 1), "", "", "", "", "", "", "") for i in range(9)]),
]


def fixture_sources():
    library = [list(row) for row, _ in FIXTURE]
    steps = {row[1]: [list(s) for s in st] for row, st in FIXTURE}
    return library, steps


def sample_sources(data_dir):
    program = os.path.join(data_dir, "Program")
    library = gridtext.read(os.path.join(program, "AAZV5prog.txt"))
    steps = {row[1]: gridtext.read(os.path.join(program, "Zv%s.txt" % row[1])) for row in library}
    return library, steps


def write_plain(folder, library, steps):
    os.makedirs(folder, exist_ok=True)
    gridtext.write(os.path.join(folder, "AAZV5prog.txt"), library)
    for number, rows in steps.items():
        gridtext.write(os.path.join(folder, "Zv%s.txt" % number), rows)


# --- what the files must hold ---------------------------------------------------------------

def through_code_page(text):
    return cellcodec.from_ansi(cellcodec.to_ansi(text))


def expected_library(library, steps):
    """The source rows as the maintenance command leaves them: Time and Freqs recomputed,
    the texts as they come back through the code page."""
    out = []
    for r, row in enumerate(library):
        st = steps[row[1]]
        row = [str(r + 1)] + row[1:64] + ["%.1f" % sum(float(s[1]) for s in st), str(len(st))]
        for c in LIBRARY_ENCRYPTED:
            row[c] = through_code_page(row[c])
        out.append(row)
    return out


def expected_steps(rows):
    return [[through_code_page(c) if i in STEP_ENCRYPTED else c for i, c in enumerate(s)]
            for s in rows]


def find_dir(parent, name):
    """A sub-folder of parent whose name matches without regard to letter case."""
    for entry in os.listdir(parent):
        if entry.lower() == name.lower() and os.path.isdir(os.path.join(parent, entry)):
            return os.path.join(parent, entry)
    return os.path.join(parent, name)


def decrypt_rows(rows, columns, key, fails, where):
    out = []
    for r, row in enumerate(rows):
        row = list(row)
        for c in columns:
            cell = row[c] if c < len(row) else ""
            fails.check(len(cell) >= 24 and len(cell) % 4 == 0,
                        "%s row %d field %d is no cipher text: %r" % (where, r, c, cell))
            try:
                row[c] = cellcodec.decrypt_cell(cell, key)
            except (cellcodec.CodecError, IndexError) as e:
                fails.check(False, "%s row %d field %d: %s" % (where, r, c, e))
        out.append(row)
    return out


def check_encrypted(zvdat, library, steps, fails):
    """Decrypts the library and step files in zvdat and compares them with the sources."""
    key = cellcodec.generate_key()
    rows = gridtext.read(os.path.join(zvdat, "AAZV5q.zvp"))
    fails.rows(decrypt_rows(rows, LIBRARY_ENCRYPTED, key, fails, "AAZV5q.zvp"),
               expected_library(library, steps), "AAZV5q.zvp")
    for row in library:
        path = os.path.join(zvdat, "Zv%s.zvd" % row[1])
        if not fails.check(os.path.exists(path), "missing " + path):
            continue
        with open(path, "rb") as f:
            raw = f.read()
        if not steps[row[1]]:
            fails.equal(raw, gridtext.BOM, "step file of a program without steps")
            continue
        got = decrypt_rows(gridtext.parse(gridtext.decode(raw)), STEP_ENCRYPTED, key, fails,
                           os.path.basename(path))
        fails.rows(got, expected_steps(steps[row[1]]), os.path.basename(path))


def encrypt_with_python(zvdat, library, steps):
    key = cellcodec.generate_key()
    os.makedirs(zvdat, exist_ok=True)
    rows = []
    for r, row in enumerate(expected_library(library, steps)):
        row = list(row)
        for c in LIBRARY_ENCRYPTED:
            row[c] = cellcodec.encrypt_cell(row[c], key)
        rows.append(row)
    gridtext.write(os.path.join(zvdat, "AAZV5q.zvp"), rows)
    for number, st in steps.items():
        enc = [[cellcodec.encrypt_cell(c, key) if i in STEP_ENCRYPTED else c
                for i, c in enumerate(s)] for s in st]
        gridtext.write(os.path.join(zvdat, "Zv%s.zvd" % number), enc)


def check_plain(folder, library, steps, fails):
    """The tool's decrypted dump against the sources."""
    fails.rows(gridtext.read(os.path.join(folder, "AAZV5prog.txt")),
               expected_library(library, steps), "decrypted AAZV5prog.txt")
    for number, st in steps.items():
        path = os.path.join(folder, "Zv%s.txt" % number)
        if fails.check(os.path.exists(path), "missing " + path):
            fails.rows(gridtext.read(path), expected_steps(st), "decrypted Zv%s.txt" % number)


# --- the modes ----------------------------------------------------------------------------

def known_answers(fails):
    key = cellcodec.generate_key("KT580917")
    fails.equal(key.hex(), "296ff2d36cedb815029e91bbde8ebb62", "GenerateKey of KT580917")
    zero = bytes(8)
    for plain, cipher in ((b"", "rozaQDHRCuIAAAAAAAAAAA=="),
                          (b"abcdefgh", "rozaQDHRCuJhYmNkZWZnaM/uuSRUt22K"),
                          (b"1000.00", "rozaQDHRCuIxMDAwLjAwBw==")):
        fails.equal(cellcodec.encrypt_string(plain, key, zero), cipher, "EncryptString %r" % plain)
        fails.equal(cellcodec.decrypt_string(cipher, key), plain, "DecryptString %r" % cipher)
    # Trailing bytes after the last whole block are ignored.
    padded = base64.b64encode(base64.b64decode("rozaQDHRCuIxMDAwLjAwBw==") + b"xyz").decode()
    fails.equal(cellcodec.decrypt_string(padded, key), b"1000.00", "trailing bytes")
    for text, message in (("", cellcodec.INVALID_FORMAT), ("rozaQDHR", cellcodec.INVALID_FORMAT),
                          ("rozaQDHRCuIAAAAA\r\nAAAAAA==", cellcodec.INVALID_BASE64)):
        try:
            cellcodec.decrypt_string(text, key)
            fails.check(False, "DecryptString %r did not fail" % text)
        except cellcodec.CodecError as e:
            fails.equal(str(e), message, "DecryptString %r" % text)
    for text in ("", "1234567", "12345678", "Caf\u00e9 \u20ac", "a,b \"c\"\r\nd"):
        fails.equal(cellcodec.decrypt_cell(cellcodec.encrypt_cell(text, key), key), text,
                    "round trip %r" % text)
    fails.equal(through_code_page("\u03a9\u2192x"), "??x", "characters outside the code page")


def run_tool(args, fails):
    r = subprocess.run(args, capture_output=True, text=True)
    return fails.check(r.returncode == 0, "%s: exit %d\n%s%s"
                       % (" ".join(args), r.returncode, r.stdout, r.stderr))


def fresh(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def tool_encrypts(tool, work, fails):
    work = fresh(work)
    library, steps = fixture_sources()
    write_plain(os.path.join(work, "Program"), library, steps)
    if run_tool([tool, "encrypt", work], fails):
        check_encrypted(find_dir(work, "ZVdat"), library, steps, fails)


def tool_decrypts(tool, work, fails):
    data = os.path.join(HERE, "..", "..", "data")
    for name, (library, steps) in (("fixture", fixture_sources()),
                                   ("sample", sample_sources(data))):
        root = fresh(os.path.join(work, name))
        encrypt_with_python(os.path.join(root, "ZVdat"), library, steps)
        out = os.path.join(root, "plain")
        if run_tool([tool, "decrypt", root, out], fails):
            check_plain(out, library, steps, fails)


def runtime_folder(runtime, data, fails):
    for folder in ("ZVdat", "Program"):
        for name in sorted(os.listdir(os.path.join(data, folder))):
            with open(os.path.join(data, folder, name), "rb") as f:
                want = f.read()
            path = os.path.join(runtime, folder, name)
            if fails.check(os.path.exists(path), "missing " + path):
                with open(path, "rb") as f:
                    fails.check(f.read() == want, path + " differs from its source")
    for name in ("imp1.jpg", "imp2.jpg", "imp3.jpg"):
        fails.check(os.path.exists(os.path.join(runtime, "ZVPh", name)), "missing ZVPh/" + name)
    fails.check(os.path.isdir(os.path.join(runtime, "User")), "missing User/")
    library, steps = sample_sources(data)
    check_encrypted(os.path.join(runtime, "ZVdat"), library, steps, fails)


def main(argv):
    fails = Failures()
    mode = argv[1] if len(argv) > 1 else ""
    if mode == "known-answers" and len(argv) == 2:
        known_answers(fails)
    elif mode == "encrypt" and len(argv) == 4:
        tool_encrypts(argv[2], argv[3], fails)
    elif mode == "decrypt" and len(argv) == 4:
        tool_decrypts(argv[2], argv[3], fails)
    elif mode == "runtime" and len(argv) == 4:
        runtime_folder(argv[2], argv[3], fails)
    else:
        print(__doc__)
        return 2
    return fails.report()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
