"""The three text pages of the program (welcome with the conditions of use, training,
about) as simple RTF: bold, italic, underline, font sizes, colours from a colour table,
paragraphs, Windows-1252 bytes as \\'hh and other characters as \\uN.

Inline marks in the texts below: **bold**, __underlined__, ^^italic^^.
"""

import re

COLOURS = {"black": 1, "red": 2, "blue": 3, "green": 4, "grey": 5}

HEADER = ("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}}\r\n"
          "{\\colortbl;\\red0\\green0\\blue0;\\red190\\green0\\blue0;\\red0\\green70\\blue150;"
          "\\red0\\green120\\blue0;\\red90\\green90\\blue90;}\r\n"
          "\\viewkind4\\uc1\\pard\\f0\\fs22\\cf1 ")


def escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code < 0x80:
            out.append(ch)
        else:
            try:
                out.append("\\'%02x" % ch.encode("cp1252")[0])
            except UnicodeEncodeError:
                n = code if code < 0x8000 else code - 0x10000
                out.append("\\u%d?" % n)
    return "".join(out)


_MARKS = [(r"\*\*(.+?)\*\*", "b"), (r"__(.+?)__", "ul"), (r"\^\^(.+?)\^\^", "i")]


def inline(text):
    text = escape(text)
    for pattern, word in _MARKS:
        text = re.sub(pattern, lambda m, w=word: "{\\%s %s}" % (w, m.group(1)), text)
    return text


def title(text, colour="red"):
    return "{\\b\\fs36\\cf%d %s}\\par\r\n" % (COLOURS[colour], inline(text))


def heading(text, colour="blue"):
    return "\\par\r\n{\\b\\fs26\\cf%d %s}\\par\r\n" % (COLOURS[colour], inline(text))


def para(text, colour=None, size=None):
    body = inline(text)
    if colour or size:
        fmt = ("\\cf%d" % COLOURS[colour] if colour else "") + ("\\fs%d" % size if size else "")
        body = "{%s %s}" % (fmt, body)
    return body + "\\par\r\n"


def item(text):
    return para("\u2022 " + text)


def document(parts):
    return (HEADER + "".join(parts) + "}\r\n").encode("ascii")


def welcome():
    return document([
        title("Zelvora 5 \u2013 Conditions of Use, License and Disclaimer"),
        para("Please read these conditions completely. The working pages of the program open "
             "only after you press **AGREE** above; **DISAGREE** closes the program.",
             colour="grey"),
        heading("1. Sample content"),
        para("The programs, frequency lists, questionnaires and texts delivered with this "
             "copy are ^^sample content^^. They were written to show how the program works. "
             "They are not a collection of proven applications, and no entry claims any "
             "effect on health or wellbeing."),
        heading("2. Not a medical device", colour="red"),
        para("Zelvora 5 is an audio-frequency signal generator. It is __not a medical "
             "device__. It does not diagnose, treat, cure or prevent any disease or "
             "condition, and it does not replace the advice of a doctor or of another "
             "qualified health professional. The Self-Check page is not a medical test."),
        heading("3. Who must not use an electrode interface"),
        para("Do not use the program with an electrode interface box if any of the "
             "following applies to you. If you are not sure, ask your doctor first."),
        item("you are pregnant or could be pregnant;"),
        item("you have a heart pacemaker or another implanted electronic device;"),
        item("you have received a vital organ transplant;"),
        item("you are receiving chemotherapy;"),
        item("you have a heart condition, an irregular pulse or high blood pressure;"),
        item("you have epilepsy or have had seizures."),
        heading("4. Safe use"),
        item("Set the intensity on the interface box low at first and raise it slowly. "
             "Stop at once if you feel any discomfort."),
        item("The program plays tones up to 22\u00a0000 Hz at full level. **Never** listen "
             "through headphones or loudspeakers while a channel plays: high levels can "
             "damage hearing and equipment."),
        item("Do not use the generator while driving or operating machinery."),
        item("Do not run other software while the generator is running; an interruption "
             "of the computer may interrupt the signal."),
        item("Keep the electrodes, the interface box and the computer dry and away from "
             "children."),
        heading("5. License"),
        para("You may install and use this copy of the program for your own purposes. "
             "The sample data may be copied, changed and passed on freely. The program and "
             "its data are provided \u201cas is\u201d, without warranty of any kind, express "
             "or implied, including fitness for a particular purpose."),
        heading("6. Disclaimer"),
        para("As far as the law allows, the authors accept no liability for any harm, loss "
             "or damage that arises from the use or misuse of the program, of an interface "
             "box or of the sample data. You use them at your own risk and on your own "
             "responsibility."),
        heading("7. Your data"),
        para("The program stores nothing that you enter, except the selection files that "
             "you save yourself. It sends nothing anywhere."),
        para(""),
        para("By pressing **AGREE** you confirm that you have read, understood and accepted "
             "these conditions. You will be asked again at every start.", colour="green"),
        para("AGREE \u2192 the working pages open.   DISAGREE \u2192 the program closes.",
             colour="grey"),
    ])


def training():
    return document([
        title("Zelvora 5 \u2013 Training", colour="blue"),
        para("This page explains every page of the program, from left to right along the "
             "tabs. The texts and tables delivered with this copy are sample content.",
             colour="grey"),
        heading("Welcome"),
        para("Shows the conditions of use. Nothing else can be used until you press "
             "**AGREE**; **DISAGREE** closes the program. The agreement is not stored: the "
             "program asks again at every start."),
        heading("Self-Check"),
        para("A short questionnaire. Choose Male or Female under GENDER, then tick one "
             "answer per question. Each answer is worth points: the green figure adds up "
             "the positive points, the red figure the negative ones, and the meter glides "
             "to the difference. Questions 2 to 5, and question 1 of the female "
             "questionnaire, check for reasons not to use an electrode interface; an answer "
             "there that rules out its use shows a red warning under ^^Warnings^^. The "
             "Self-Check does not ask about every such reason: the conditions of use on the "
             "Welcome page name them all, epilepsy among them. **Reset** clears all answers. "
             "The Self-Check is not a medical test and nothing you enter is stored."),
        heading("Programs"),
        para("The library of programs. Search by **Name** or **Description**, type in "
             "^^Filter^^ to show only matching programs, or choose an association to show "
             "the programs linked with it. A click on a program loads its steps; **Add "
             "Program** (or a double-click) adds it to the selection on the right. **Add "
             "Frequency** adds a single frequency with the time shown beside it. The "
             "selection shows its number of entries, its total time and its number of "
             "steps, also with repeated frequencies removed. **Save** writes the selection "
             "to a text file in the folder User, **Import** reads one back."),
        para("At the bottom, each channel has **Load Selected**, which copies the selection "
             "into the channel (sorted and without repeated frequencies when those boxes are "
             "ticked), **Clear / Stop** and **Goto Control**. Example: Programs \u2192 Add "
             "Program \u2192 Load Selected \u2192 Goto Control \u2192 Start."),
        heading("Control"),
        para("The two channels: channel 1 (red frame) sounds on the left output, channel 2 "
             "(blue frame) on the right. **Start** plays the loaded steps one after the "
             "other, **Stop** ends and empties the list, **Pause** holds and resumes, "
             "**Skip** moves on to the next step. The displays show the frequency, the time "
             "left of the step and of the whole list, the step number and the estimated "
             "end. Below them the live values of the step being played can be changed: "
             "%Swing, Rate, Burst, Beat and Radionics, each with **Zero** and **Set** "
             "(Set writes the value into all steps still waiting), and the Wave switch for "
             "sine or square. **Apo-Set** loads the six default steps. The oscilloscope and "
             "the spectrum show each channel's signal."),
        para("Turn the system volume to maximum and set the intensity on the interface box. "
             "Relax your grip on the electrodes each time the frequency changes."),
        heading("Frequencies"),
        para("A reference list of single frequencies with their applications, from musical "
             "notes to test tones. Type a word and press **Search** to find the next line "
             "containing it; **Reset** goes back to the top. A double-click or **Load "
             "Freq.** adds the frequency of the selected line to the selection of the "
             "Programs page; the marker ^^Added^^ shows that it was taken. Only frequencies "
             "\u2264 22\u00a0000 Hz can be loaded."),
        heading("Imprinting"),
        para("Plays one frequency on one channel in a guided sequence of 29 seconds. Pick a "
             "condition from the list or type a frequency, then press **Imprint** and "
             "follow the messages: swing the bottle, place it on the imprinter disk; the "
             "channel first plays 22\u00a0000 Hz for 6 seconds (clearing), then the chosen "
             "frequency for 12 seconds. **Cancel** ends the sequence within a second. While "
             "a sequence runs, the channel's Start on the Control page is locked, and the "
             "reverse."),
        heading("Training"),
        para("This page. You may type notes here; they are not saved."),
        heading("About"),
        para("The program's name, version and notes about the sample data."),
        heading("Quit"),
        para("Selecting this tab closes both channels at once and ends the program."),
    ])


def about():
    return document([
        title("Zelvora 5 for Linux", colour="blue"),
        para("Version 5.0", size=26),
        para(""),
        para("A two-channel audio-frequency generator: each channel plays a list of "
             "frequency steps with sweep, swing, burst, beat and radionics timing, on the "
             "left and right output of the sound card."),
        para("Output: 16-bit PCM at 88\u00a0200 samples per second; frequencies f with "
             "0.01 Hz \u2264 f \u2264 22\u00a0000 Hz; sine or square."),
        heading("Sample data", colour="red"),
        para("The program library, the frequency reference list, the questionnaires, the "
             "imprinting list, the pictures and these texts are ^^sample content^^ written "
             "for this copy of the program. They demonstrate the program's functions and "
             "claim no effect of any kind. __This program is not a medical device.__"),
        heading("Built with"),
        para("Qt 6, ALSA, FFTW 3 and libsndfile."),
        para(""),
        para("\u00a9 The Zelvora authors. The sample data may be copied and changed freely.",
             colour="grey"),
    ])
