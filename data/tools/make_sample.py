#!/usr/bin/env python3
"""Writes the sample data set into data/: the plain program library and step files in
Program/, the text pages and health-tool tables in ZVdat/.

    python3 data/tools/make_sample.py          write the files
    python3 data/tools/make_sample.py --check  exit 1 when a file differs from what would
                                               be written
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gridtext  # noqa: E402
import sample_health  # noqa: E402
import sample_programs  # noqa: E402
import sample_texts  # noqa: E402

DATA = os.path.dirname(HERE)


def files():
    """{path relative to data/: bytes}."""
    out = {"Program/AAZV5prog.txt": gridtext.serialize(sample_programs.library_rows())}
    for number, steps in sample_programs.step_files().items():
        out["Program/Zv%s.txt" % number] = gridtext.serialize(steps)
    out["ZVdat/AAZV5w.zvd"] = sample_texts.welcome()
    out["ZVdat/AAZV5t.zvd"] = sample_texts.training()
    out["ZVdat/AAZV5a.zvd"] = sample_texts.about()
    out["ZVdat/AAZV5h.zvd"] = gridtext.serialize(sample_health.questionnaire_rows(female=False))
    out["ZVdat/AAZV5f.zvd"] = gridtext.serialize(sample_health.questionnaire_rows(female=True))
    out["ZVdat/AAZV5p.zvd"] = gridtext.serialize(sample_health.points_rows())
    out["ZVdat/AAZV5r.zvd"] = gridtext.serialize(sample_health.reference_rows())
    out["ZVdat/AAZV5i.zvd"] = gridtext.serialize(sample_health.imprinting_rows())
    return out


def stale_step_files(wanted):
    folder = os.path.join(DATA, "Program")
    if not os.path.isdir(folder):
        return []
    return ["Program/" + n for n in sorted(os.listdir(folder))
            if n.startswith("Zv") and n.endswith(".txt") and "Program/" + n not in wanted]


def main(argv):
    check = "--check" in argv[1:]
    wanted = files()
    differ = []
    for rel, content in sorted(wanted.items()):
        path = os.path.join(DATA, rel)
        try:
            with open(path, "rb") as f:
                same = f.read() == content
        except FileNotFoundError:
            same = False
        if same:
            continue
        differ.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
    stale = stale_step_files(wanted)
    if check:
        for rel in differ:
            print("make_sample: %s differs from the generator's output" % rel)
        for rel in stale:
            print("make_sample: %s is not made by the generator" % rel)
        return 1 if differ or stale else 0
    for rel in stale:
        os.remove(os.path.join(DATA, rel))
    print("make_sample: %d files written, %d removed, %d unchanged"
          % (len(differ), len(stale), len(wanted) - len(differ)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
