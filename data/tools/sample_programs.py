"""The sample program library: names, descriptions, associations and steps.

Every text here was written for this data set. The programs are sample content that shows
what the generator can play; none of them claims any effect.
"""

ASSOCIATIONS = [
    "Healing", "Immunity", "Infection", "Detox", "Poison", "Fat", "Water", "Senses",
    "Emotions", "Tumour", "Parasite", "Bacteria", "Fungus", "Virus", "Animal", "Plants",
    "Head/Brain", "Hypothalamus", "Pituatary", "Pineal", "Eyes", "Nose/Sinus", "Ears",
    "Mouth/Teeth", "Throat/Oesophagus", "Larynx/Trachea", "Thyroid", "Parathyroid", "Thymus",
    "Spinal Cord", "Neck/Shoulders", "Arms/Hands", "Breasts", "Lungs",
    "Heart/Veins/Arteries", "Blood", "Lymph", "Liver", "Gallbladder", "Pancreas", "Spleen",
    "Adrenals", "Kidneys", "Abdomen", "Stomach/Duodenum", "Small Intestine",
    "Large Intestine", "Appendix", "Ovaries", "Uterus", "Bladder", "Prostate", "Penis",
    "Testes", "Vagina", "Rectum/Anus", "Legs/Knees/Feet", "Hair/Nails", "Skin",
    "Bones/Joints",
]


def S(freq, time, stop="", step="", swing="", rate="", burst="", beat="", radio="",
      mod=False, sine=True):
    """One step row: Freq, Time, StopFreq, StepFreq, Swing, SwingRate, Burst, Beat, Radio,
    Mod, Sine."""
    return [freq, time, stop, step, swing, rate, burst, beat, radio,
            "True" if mod else "False", "True" if sine else "False"]


def Z(freq, time, sine=True):
    """A plain step written the way the program's own lists write one: every unused
    number as "0"."""
    return S(freq, time, "0", "0", "0", "0", "0", "0", "0", False, sine)


PROGRAMS = [
    ("Evening Calm",
     "Sample program. Four steady sine tones of 5 minutes, descending from 304 to 95 Hz.",
     ["Emotions", "Head/Brain"],
     [S("304", "5"), S("210", "5"), S("147", "5"), S("95", "5")]),
    ("Morning Start",
     "Sample program. Three rising tones with a gentle swing of 2 % around each centre.",
     ["Emotions", "Adrenals"],
     [S("240", "3", swing="20", rate="300"), S("465", "3", swing="20", rate="300"),
      S("880", "3", swing="10", rate="200")]),
    ("Restful Night",
     "Sample program. A slow downward sweep from 400 to 100 Hz over 20 minutes, then a "
     "steady 100 Hz tone.",
     ["Head/Brain", "Pineal", "Hypothalamus"],
     [S("400", "20", "100", "1"), S("100", "10")]),
    ("Focus Session",
     "Sample program. An upward sweep from 200 to 800 Hz; the other channel follows 10 Hz "
     "above it.",
     ["Head/Brain", "Senses"],
     [S("200", "15", "800", "2", beat="10"), S("800", "5")]),
    ("Clear Breathing",
     "Sample program for the breathing associations. Square-wave steps gated in bursts of "
     "300 ms.",
     ["Nose/Sinus", "Lungs", "Larynx/Trachea"],
     [S("660", "4", burst="300", sine=False), S("727.5", "4", burst="300", sine=False),
      S("1234", "4", burst="300", sine=False)]),
    ("Throat and Voice",
     "Sample program. Tones in the range of the speaking voice, 120 to 300 Hz.",
     ["Throat/Oesophagus", "Larynx/Trachea", "Mouth/Teeth"],
     [S("120", "4"), S("165", "4"), S("210", "4"), S("300", "4")]),
    ("Eyes at Rest",
     "Sample program. Two long steps with a slow swing, rate 500 ms.",
     ["Eyes", "Senses"],
     [S("527", "10", swing="15", rate="500"), S("1012", "10", swing="15", rate="500")]),
    ("Ears and Balance",
     "Sample program. Audiometry-style test tones from 250 Hz to 8 kHz, one minute each.",
     ["Ears", "Senses"],
     [S(f, "1") for f in ("250", "500", "1000", "2000", "4000", "8000")]),
    ("Mouth and Teeth",
     "Sample program. Three short steps written with explicit zeros for the unused columns.",
     ["Mouth/Teeth"],
     [Z("1550", "3"), Z("802", "3"), Z("2720", "3")]),
    ("Neck and Shoulders",
     "Sample program. An upward sweep from 100 to 250 Hz in steps of 0.5 Hz.",
     ["Neck/Shoulders", "Spinal Cord", "Bones/Joints"],
     [S("100", "10", "250", "0.5"), S("250", "5")]),
    ("Arms and Hands",
     "Sample program. Alternating sine and square steps of 2 minutes.",
     ["Arms/Hands", "Bones/Joints"],
     [S("333", "2"), S("333", "2", sine=False), S("444", "2"), S("444", "2", sine=False)]),
    ("Legs and Feet",
     "Sample program. Five low tones from 40 to 120 Hz with a burst of 500 ms.",
     ["Legs/Knees/Feet", "Bones/Joints"],
     [S(f, "3", burst="500") for f in ("40", "60", "80", "100", "120")]),
    ("Back and Spine",
     "Sample program. A downward sweep from 1200 to 600 Hz, 30 minutes long.",
     ["Spinal Cord"],
     [S("1200", "30", "600", "1")]),
    ("Skin Care",
     "Sample program. Higher tones, 2 to 6 kHz, with swing.",
     ["Skin", "Hair/Nails"],
     [S("2000", "5", swing="30", rate="400"), S("4000", "5", swing="30", rate="400"),
      S("6000", "5", swing="30", rate="400")]),
    ("Hair and Nails",
     "Sample program. Two steady tones with decimal frequencies.",
     ["Hair/Nails"],
     [S("2112.5", "6"), S("3176.25", "6")]),
    ("Heart and Circulation",
     "Sample program. Quiet, steady tones between 60 and 160 Hz \u2013 plain sine, no "
     "sweep.",
     ["Heart/Veins/Arteries", "Blood"],
     [S("60", "5"), S("72", "5"), S("110", "5"), S("160", "5")]),
    ("Blood Sample Set",
     "Sample program. Six steps of 2 minutes, ascending.",
     ["Blood", "Spleen"],
     [S(f, "2") for f in ("146", "292", "584", "1168", "2336", "4672")]),
    ("Lymph Flow",
     "Sample program. A swing of 5 % at a rate of 900 ms on a 250 Hz centre.",
     ["Lymph", "Immunity", "Spleen"],
     [S("250", "12", swing="50", rate="900"), S("500", "8", swing="50", rate="900")]),
    ("Immune Support",
     "Sample program. Steady tones, 8 minutes each, with the other channel 7 Hz higher.",
     ["Immunity", "Thymus", "Healing"],
     [S("528", "8", beat="7"), S("639", "8", beat="7"), S("741", "8", beat="7")]),
    ("Seasonal Cold",
     "Sample program for the \"Virus\" and \"Infection\" associations; demonstration only.",
     ["Virus", "Infection", "Nose/Sinus", "Throat/Oesophagus"],
     [S("1500", "4"), S("2127", "4"), S("3000", "4"), S("7766", "4")]),
    ("Bacteria Sample Set",
     "Sample program for the association filter. Square-wave steps, 3 minutes each.",
     ["Bacteria", "Infection"],
     [S(f, "3", sine=False) for f in ("880", "1550", "2008", "3040", "5000")]),
    ("Fungus Sample Set",
     "Sample program for the association filter. A sweep up from 5000 to 8000 Hz.",
     ["Fungus", "Skin", "Hair/Nails"],
     [S("5000", "15", "8000", "5")]),
    ("Parasite Sample Set",
     "Sample program for the association filter. Low and high tones, alternating.",
     ["Parasite", "Small Intestine", "Large Intestine"],
     [S("120", "3"), S("12000", "3"), S("240", "3"), S("15000", "3")]),
    ("Detox Sweep",
     "Sample program. A downward sweep from 900 to 300 Hz, then a steady tone with burst.",
     ["Detox", "Liver", "Kidneys"],
     [S("900", "12", "300", "2"), S("300", "6", burst="200")]),
    ("Poison Sample Set",
     "Sample program for the association filter. Three steps of 4 minutes.",
     ["Poison", "Detox", "Liver"],
     [S("1111", "4"), S("2222", "4"), S("3333", "4")]),
    ("Digestive Comfort",
     "Sample program. Mid-range tones of 5 minutes; the last one swings.",
     ["Abdomen", "Stomach/Duodenum", "Small Intestine", "Large Intestine"],
     [S("465", "5"), S("676", "5"), S("802", "5", swing="25", rate="300")]),
    ("Liver and Gallbladder",
     "Sample program. An upward sweep, then two steady tones.",
     ["Liver", "Gallbladder"],
     [S("317", "10", "417", "1"), S("417", "5"), S("517", "5")]),
    ("Pancreas Balance",
     "Sample program. Two steps of 7 minutes.",
     ["Pancreas"],
     [S("624", "7"), S("1240", "7")]),
    ("Kidney and Bladder",
     "Sample program. Five short steps with burst gating of 400 ms.",
     ["Kidneys", "Bladder", "Water"],
     [S(f, "2", burst="400") for f in ("319", "352", "625", "1550", "1600")]),
    ("Water Balance",
     "Sample program. One long tone of 20 minutes.",
     ["Water"],
     [S("432", "20")]),
    ("Weight Balance",
     "Sample program. Square wave, sweep up from 295 to 395 Hz.",
     ["Fat", "Water", "Thyroid"],
     [S("295", "10", "395", "1", sine=False), S("395", "5", sine=False)]),
    ("Thyroid Balance",
     "Sample program. Three tones with a 12 Hz beat on the other channel.",
     ["Thyroid", "Parathyroid"],
     [S("16000", "3", beat="12"), S("9000", "3", beat="12"), S("1500", "3", beat="12")]),
    ("Glands of the Head",
     "Sample program. Steps of 1, 2 and 3 minutes in turn.",
     ["Hypothalamus", "Pituatary", "Pineal"],
     [S("936", "1"), S("963", "2"), S("1090", "3"), S("1360", "1"), S("1725", "2")]),
    ("Adrenal Rest",
     "Sample program. Slow swing at a low centre frequency.",
     ["Adrenals", "Kidneys"],
     [S("95", "10", swing="40", rate="600"), S("125", "10", swing="40", rate="600")]),
    ("Female Cycle",
     "Sample program for the female associations. Four steps of 4 minutes.",
     ["Ovaries", "Uterus", "Vagina", "Breasts"],
     [S("1680", "4"), S("2050", "4"), S("2720", "4"), S("3672", "4")]),
    ("Male Health",
     "Sample program for the male associations. Four steps of 4 minutes.",
     ["Prostate", "Penis", "Testes"],
     [S("2128", "4"), S("2790", "4"), S("3100", "4"), S("3950", "4")]),
    ("Lower Bowel",
     "Sample program. A sweep down from 600 to 200 Hz with a 2 % swing.",
     ["Appendix", "Rectum/Anus", "Large Intestine"],
     [S("600", "10", "200", "1", swing="20", rate="200")]),
    ("Tumour Association Demonstration",
     "Demonstration entry for the Tumour association filter. Sample content \u2013 it is "
     "not a treatment of any condition.",
     ["Tumour"],
     [S("2008", "3"), S("2127", "3"), S("2217", "3")]),
    ("Animal Companion",
     "Sample program for the Animal association, with tones up to 18 kHz.",
     ["Animal"],
     [S("6000", "2"), S("12000", "2"), S("18000", "2")]),
    ("Plant Care",
     "Sample program for the Plants association, a single tone of 15 minutes.",
     ["Plants"],
     [S("5500", "15")]),
    ("General Wellbeing",
     "Sample program. The six tones of the default list with 5 minutes each.",
     ["Healing", "Emotions"],
     [S(f, "5") for f in ("396", "417", "528", "639", "741", "852")]),
    ("After Exercise",
     "Sample program. Sweeps up and down between 100 and 300 Hz.",
     ["Healing", "Bones/Joints", "Legs/Knees/Feet", "Arms/Hands"],
     [S("100", "8", "300", "1"), S("300", "8", "100", "1")]),
    ("Radionics Demonstration",
     "Sample program. Two steps that repeat for one hour (Radio 1).",
     ["Healing"],
     [S("528", "5", radio="1"), S("963", "5", radio="1")]),
    ("Beat Demonstration",
     "Sample program. The other channel plays 4, 7 and 12 Hz above this one.",
     ["Senses"],
     [S("200", "3", beat="4"), S("200", "3", beat="7"), S("200", "3", beat="12")]),
    ("Burst Demonstration",
     "Sample program. Bursts of 100, 200, 500 and 900 ms on a 1 kHz tone.",
     ["Senses"],
     [S("1000", "2", burst=b) for b in ("100", "200", "500", "900")]),
    ("Square Wave Set",
     "Sample program. Square-wave steps from 50 Hz to 5 kHz.",
     ["Senses"],
     [S(f, "2", sine=False) for f in ("50", "500", "5000")]),
    ("Low Frequency Set",
     "Sample program. Very low and decimal frequencies: 0.5, 1.5, 2.5, 7.83, 10.5 and "
     "33.5 Hz.",
     ["Head/Brain", "Emotions"],
     [S(f, "3") for f in ("0.5", "1.5", "2.5", "7.83", "10.5", "33.5")]),
    ("High Frequency Set",
     "Sample program. High tones up to the limit of 22000 Hz.",
     ["Ears", "Senses"],
     [S(f, "2") for f in ("12000", "15000.5", "18000", "20000", "22000")]),
    ("Quarter Minutes",
     "Sample program with two steps of 1.25 minutes each, 2.5 minutes in all.",
     ["Healing"],
     [S("528.5", "1.25"), S("741", "1.25")]),
    ("Half Minutes",
     "Sample program. Four steps of half a minute and one of a whole minute.",
     ["Emotions"],
     [S("432", "0.5"), S("440", "0.5"), S("528", "0.5"), S("639", "0.5"), S("741", "1")]),
    ("Long Session",
     "Sample program. Two steps of 30 minutes, one hour in all.",
     ["Healing", "Immunity"],
     [S("728", "30"), S("880", "30")]),
    ("Modulation Flag Demonstration",
     "Sample program. Every step has the Mod flag set; it only lights the Mod indicator.",
     ["Senses"],
     [S("440", "2", mod=True), S("880", "2", mod=True, sine=False)]),
    ("Mixed Features",
     "Sample program. Sweep, swing, burst, beat and a square step in one list.",
     ["Healing", "Senses"],
     [S("300", "5", "600", "1"), S("600", "4", swing="30", rate="300"),
      S("750", "3", burst="200"), S("750", "3", beat="9"), S("1000", "2", sine=False)]),
]


def time_text(steps):
    """The library Time of a program: the sum of its step times with one decimal."""
    return "%.1f" % sum(float(s[1]) for s in steps)


def program_number(row):
    return "%05d" % (10 * (row + 1))


def library_rows():
    """The 66-field rows of the plain library file, Time and Freqs filled in."""
    rows = []
    for r, (name, description, assoc, steps) in enumerate(PROGRAMS):
        unknown = set(assoc) - set(ASSOCIATIONS)
        if unknown:
            raise ValueError("unknown association %s in %s" % (sorted(unknown), name))
        flags = ["True" if a in assoc else "False" for a in ASSOCIATIONS]
        rows.append([str(r + 1), program_number(r), name, description] + flags
                    + [time_text(steps), str(len(steps))])
    used = {a for _, _, assoc, _ in PROGRAMS for a in assoc}
    missing = [a for a in ASSOCIATIONS if a not in used]
    if missing:
        raise ValueError("associations without a program: %s" % missing)
    return rows


def step_files():
    """{program number: step rows}."""
    return {program_number(r): p[3] for r, p in enumerate(PROGRAMS)}
