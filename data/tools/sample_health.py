"""The sample tables of the health tools: the two questionnaires with their shared answer
points, the frequency reference list and the imprinting conditions. Written for this data
set; sample content with no claim of any effect.
"""

from sample_programs import ASSOCIATIONS

# --- self-check ---------------------------------------------------------------------------
#
# Each question: (topic for the points table, male text, female text, answers), an answer
# being (male text, female text, points). The two questionnaires share one points table,
# so row r means the same points in both. The first five rows carry the warning checks:
# 1 pregnancy (female only; answers 1 to 3), 2 pacemaker, 3 transplant, 4 chemotherapy
# (answer 1 each), 5 heart risk (answers 1, 3, 4, 5). Those answers have negative points,
# because only a ticked answer can warn and only an answer worth points is ticked. The
# male question 1 never warns, so it asks about no reason against use: a question there
# about one (epilepsy, say) would get no warning for its "Yes".

QUESTIONS = [
    ("General health / pregnancy",
     "How would you describe your general health?",
     "Are you pregnant, or could you be pregnant?",
     [("Poor", "Yes", -20), ("Fair", "Not sure", -15),
      ("Varying", "Planning", -10), ("Good", "No", 2)]),
    ("Pacemaker",
     "Do you have a heart pacemaker or another implanted electronic device?",
     "Do you have a heart pacemaker or another implanted electronic device?",
     [("Yes", "Yes", -20), ("No", "No", 2)]),
    ("Transplant",
     "Have you received a vital organ transplant?",
     "Have you received a vital organ transplant?",
     [("Yes", "Yes", -20), ("No", "No", 2)]),
    ("Chemotherapy",
     "Are you receiving chemotherapy at present?",
     "Are you receiving chemotherapy at present?",
     [("Yes", "Yes", -20), ("In the past", "In the past", 0), ("No", "No", 2)]),
    ("Heart risk",
     "Do you have a heart condition or high blood pressure?",
     "Do you have a heart condition or high blood pressure?",
     [("Diagnosed", "Diagnosed", -15), ("No", "No", 3),
      ("Irregular pulse", "Irregular pulse", -10), ("High pressure", "High pressure", -8),
      ("Chest pain", "Chest pain", -15)]),
    ("Sleep",
     "How many hours do you usually sleep?",
     "How many hours do you usually sleep?",
     [("Under 5", "Under 5", -5), ("5 to 6", "5 to 6", -2), ("7 to 8", "7 to 8", 5),
      ("9 or more", "9 or more", 1)]),
    ("Water",
     "How much water do you drink in a day?",
     "How much water do you drink in a day?",
     [("Under 1 l", "Under 1 l", -4), ("1 to 2 l", "1 to 2 l", 3),
      ("Over 2 l", "Over 2 l", 5)]),
    ("Exercise",
     "How often do you take exercise?",
     "How often do you take exercise?",
     [("Never", "Never", -5), ("Monthly", "Monthly", -1), ("Weekly", "Weekly", 3),
      ("Daily", "Daily", 6)]),
    ("Stress",
     "How would you rate your stress in recent weeks?",
     "How would you rate your stress in recent weeks?",
     [("Very high", "Very high", -6), ("High", "High", -3), ("Moderate", "Moderate", 1),
      ("Low", "Low", 5)]),
    ("Smoking",
     "Do you smoke?",
     "Do you smoke?",
     [("Daily", "Daily", -8), ("Sometimes", "Sometimes", -4), ("Stopped", "Stopped", 2),
      ("Never", "Never", 5)]),
    ("Alcohol",
     "How many alcoholic drinks do you have in a week?",
     "How many alcoholic drinks do you have in a week?",
     [("Over 14", "Over 14", -6), ("7 to 14", "7 to 14", -3), ("1 to 6", "1 to 6", 1),
      ("None", "None", 3)]),
    ("Fruit and vegetables",
     "How many portions of fruit and vegetables do you eat in a day?",
     "How many portions of fruit and vegetables do you eat in a day?",
     [("None", "None", -4), ("1 to 2", "1 to 2", -1), ("3 to 4", "3 to 4", 3),
      ("5 or more", "5 or more", 6)]),
    ("Night / cycle",
     "Do you wake at night to pass water?",
     "Is your monthly cycle regular?",
     [("Often", "No", -4), ("Sometimes", "Mostly", -1), ("Never", "Yes", 3),
      ("", "Not applicable", 0)]),
    ("Energy",
     "How is your energy during the day?",
     "How is your energy during the day?",
     [("Very low", "Very low", -5), ("Low", "Low", -2), ("Good", "Good", 3),
      ("Very good", "Very good", 5)]),
    ("Outdoors",
     "How often do you spend time outdoors?",
     "How often do you spend time outdoors?",
     [("Rarely", "Rarely", -3), ("Weekly", "Weekly", 1), ("Most days", "Most days", 4),
      ("Daily", "Daily", 5)]),
]


def _padded(answers):
    return answers + [("", "", 0)] * (5 - len(answers))


def questionnaire_rows(female):
    """13 fields: row number, question, five pairs of answer text and check box, Score."""
    rows = []
    for r, (_, male, fem, answers) in enumerate(QUESTIONS):
        row = [str(r + 1), fem if female else male]
        for m, f, _ in _padded(answers):
            row += [f if female else m, "False"]
        rows.append(row + [""])
    return rows


def points_rows():
    """13 fields: row number, topic, five pairs of answer text and points, the row's best
    points. Answers that do not exist are worth 0, so a click on their box ticks nothing."""
    rows = []
    for r, (topic, _, _, answers) in enumerate(QUESTIONS):
        row = [str(r + 1), topic]
        for m, f, p in _padded(answers):
            row += [m or f, str(p)]
        rows.append(row + [str(max(p for _, _, p in answers))])
    return rows


# --- frequency reference ------------------------------------------------------------------

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def _plain(value):
    """A frequency as the list writes it: up to two decimals, no trailing zeros."""
    text = "%.2f" % value
    return text.rstrip("0").rstrip(".") if "." in text else text


def _gapped(value):
    """A whole number with a blank as thousands gap: 10 000, 455 000."""
    return "{:,}".format(int(value)).replace(",", " ")


def _notes():
    rows = []
    for key in range(1, 89):
        midi = key + 20
        name = "%s%d" % (NOTE_NAMES[midi % 12], midi // 12 - 1)
        freq = 440.0 * 2 ** ((midi - 69) / 12)
        text = "Musical note %s, piano key %d (equal temperament, A4 = 440 Hz)" % (name, key)
        if name == "A4":
            text += ", concert pitch"
        if name == "C4":
            text += ", middle C"
        rows.append((freq, _plain(freq), text))
    for octave in range(0, 10):
        freq = 16 * 2 ** octave
        rows.append((freq, str(freq), "Scientific pitch C%d (C4 = 256 Hz), tuning forks" % octave))
    return rows


THIRD_OCTAVE = ["20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200", "250",
                "315", "400", "500", "630", "800", "1000", "1250", "1600", "2000", "2500",
                "3150", "4000", "5000", "6300", "8000", "10 000", "12 500", "16 000",
                "20 000", "25 000", "31 500", "40 000"]

FACTS = [
    (125, "Pure-tone audiometry, test frequency"), (250, "Pure-tone audiometry, test frequency"),
    (500, "Pure-tone audiometry, test frequency"), (750, "Pure-tone audiometry, test frequency"),
    (1000, "Pure-tone audiometry, test frequency and reference tone"),
    (1500, "Pure-tone audiometry, test frequency"), (2000, "Pure-tone audiometry, test frequency"),
    (3000, "Pure-tone audiometry, test frequency"), (4000, "Pure-tone audiometry, test frequency"),
    (6000, "Pure-tone audiometry, test frequency"), (8000, "Pure-tone audiometry, test frequency"),
    (697, "Telephone keypad tone, row of keys 1, 2, 3"),
    (770, "Telephone keypad tone, row of keys 4, 5, 6"),
    (852, "Telephone keypad tone, row of keys 7, 8, 9"),
    (941, "Telephone keypad tone, row of keys *, 0, #"),
    (1209, "Telephone keypad tone, column of keys 1, 4, 7, *"),
    (1336, "Telephone keypad tone, column of keys 2, 5, 8, 0"),
    (1477, "Telephone keypad tone, column of keys 3, 6, 9, #"),
    (1633, "Telephone keypad tone, fourth column (keys A to D)"),
    (425, "Dial tone of many European telephone networks"),
    (350, "Dial tone, lower of two components (North America)"),
    (1004, "Telephone line test tone"),
    (2600, "Trunk signalling tone of early long-distance telephony"),
    (50, "Mains frequency in Europe, most of Asia and Africa"),
    (60, "Mains frequency in most of the Americas"),
    (100, "Mains hum, second harmonic of a 50 Hz supply"),
    (120, "Mains hum, second harmonic of a 60 Hz supply"),
    (400, "On-board power of aircraft"),
    (16.7, "Railway traction power in some European networks"),
    (2, "Delta rhythm of the EEG (deep sleep), typical value"),
    (6, "Theta rhythm of the EEG, typical value"),
    (10, "Alpha rhythm of the EEG (relaxed, eyes closed), typical value"),
    (20, "Beta rhythm of the EEG (alert), typical value"),
    (40, "Gamma rhythm of the EEG, typical value"),
    (7.83, "Earth-ionosphere cavity resonance, first mode"),
    (14.3, "Earth-ionosphere cavity resonance, second mode"),
    (20.8, "Earth-ionosphere cavity resonance, third mode"),
    (27.3, "Earth-ionosphere cavity resonance, fourth mode"),
    (33.8, "Earth-ionosphere cavity resonance, fifth mode"),
    (1.2, "Resting heart rate of 72 beats per minute, as a frequency"),
    (0.25, "Breathing at 15 breaths per minute, as a frequency"),
    (1.8, "Walking cadence of about 108 steps per minute"),
    (20, "Lower limit of human hearing"),
    (20000, "Upper limit of human hearing, young adults"),
    (3000, "Ear canal resonance: the ear's most sensitive range"),
    (120, "Adult male speaking voice, typical fundamental"),
    (210, "Adult female speaking voice, typical fundamental"),
    (300, "Child's speaking voice, typical fundamental"),
    (500, "First formant of speech, typical value"),
    (1500, "Second formant of speech, typical value"),
    (2500, "Third formant of speech, typical value"),
    (415, "Baroque pitch, A4"), (432, "Alternative concert pitch, A4"),
    (435, "French standard pitch of 1859, A4"), (466, "Historic organ pitch, A4"),
    (14, "Elephant rumble, infrasound"), (18, "Large whale call, infrasound"),
    (50000, "Bat echolocation call, typical"),
    (45000, "Upper hearing limit of dogs, approximate"),
    (64000, "Upper hearing limit of cats, approximate"),
    (19000, "Pilot tone of FM stereo broadcasts"),
    (32768, "Quartz crystal of watches and clocks"),
    (38000, "Carrier of infrared remote controls"),
    (77500, "Long-wave time signal transmitter in Germany"),
    (60000, "Long-wave time signal transmitters in the UK and the USA"),
    (455000, "Intermediate frequency of AM radio receivers"),
    (10700000, "Intermediate frequency of FM radio receivers"),
    (100000, "Long-range radio navigation pulses"),
    (22050, "Half the CD sampling rate: the highest frequency a CD can hold"),
    (44100, "Sampling rate of audio CDs"), (48000, "Sampling rate of studio audio"),
    (25000, "Ultrasonic cleaning bath, coarse"), (40000, "Parking sensors, ultrasonic"),
    (41.2, "Lowest string of a four-string bass guitar, E1"),
    (82.41, "Lowest string of a guitar, E2"), (329.63, "Highest string of a guitar, E4"),
    (196, "Lowest string of a violin, G3"), (65.41, "Lowest string of a cello, C2"),
    (1000, "Time signal pips of radio stations, a common pitch"),
    (3500, "Smoke alarm sounder, typical"), (2000, "Reversing warning beeper, typical"),
    (15625, "Line frequency of 625-line analogue television"),
    (15734, "Line frequency of 525-line analogue colour television"),
    (32.7, "Lowest C of a large pipe organ's 16-foot stop"),
    (8.5, "Pendulum clock, half-second beat, as a frequency of ticks"),
]

SAMPLE_ENTRIES = [
    ("VIRUSES, general", "5000"), ("Virus of the common cold", "7766"),
    ("Influenza virus, seasonal", "2127"), ("Virus, cold sores", "1489"),
    ("Bacteria, general", "28 000"), ("Fungus, general", "2411"),
    ("Parasites, general", "120"), ("Tiredness", "10"), ("Headache", "160"),
    ("Muscle tension", "240"), ("Stiff neck", "304"), ("Joint stiffness", "1.5"),
    ("Restless sleep", "3.5"), ("Concentration", "14"), ("Nervousness", "7.5"),
    ("Travel sickness", "10 000"), ("Hay fever", "1865"), ("Dry skin", "2720"),
    ("Itching", "1550"), ("Cold hands and feet", "95"), ("Digestion, slow", "465"),
    ("Bloating", "676"), ("Hiccups", "10 600"), ("Snoring", "23 000"),
    ("Teeth grinding", "12 500"), ("Ringing in the ears", "30 000"),
    ("Low mood", "528.5"), ("Winter blues", "22000.9"), ("Jet lag", "22001"),
    ("Hangover", "25000"), ("Weather sensitivity", "20000"),
]


def reference_rows():
    """2 fields: frequency text, application; ordered by frequency."""
    rows = _notes()
    for text in THIRD_OCTAVE:
        rows.append((float(text.replace(" ", "")), text,
                     "One-third octave band centre, acoustic measurement"))
    for value, text in FACTS:
        shown = _gapped(value) if value >= 10000 and value != 20000 else _plain(value)
        rows.append((float(value), shown, text))
    for name, text in SAMPLE_ENTRIES:
        rows.append((float(text.replace(" ", "")), text, "%s (sample entry)" % name))
    # One sample entry per association, at frequencies of no meaning, so that every
    # association can be found by a search.
    seed = 5
    for k, name in enumerate(ASSOCIATIONS):
        # A small linear congruential sequence keeps the values the same on every Python.
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        kind = k % 3
        value = (20 + seed % 1980, 2000 + seed % 18000, (100 + seed % 9900) / 10)[kind]
        rows.append((float(value), _plain(value),
                     "Association %s (sample entry, no claim of any effect)" % name))
    rows.sort(key=lambda r: r[0])
    return [[text, application] for _, text, application in rows]


# --- imprinting ---------------------------------------------------------------------------

IMPRINT_CONDITIONS = [
    ("Sample tone", "1000"), ("Calm evening", "728"), ("Morning freshness", "880"),
    ("Restful sleep", "95"), ("Concentration", "1550"), ("Breathing", "660"),
    ("Skin", "2720"), ("Joints", "304"), ("Digestion", "465"), ("Circulation", "72"),
    ("Immune support", "5000"), ("Seasonal cold", "2127"), ("Muscles", "240"),
    ("Headache", "160"), ("Back", "9000"), ("Energy", "20"), ("Travel", "10000"),
    ("Hay fever", "1865"), ("Teeth", "802"), ("Eyes", "527"), ("Ears", "8000"),
    ("Hair and nails", "2112"), ("Wellbeing", "528"), ("Plants", "5500"),
    ("Animals", "12000"),
]


def imprinting_rows():
    return [[c, f] for c, f in IMPRINT_CONDITIONS]
