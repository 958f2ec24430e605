/*
 * Fills in the hover hints of the main form. install sets fixed or formatted texts through setHint
 * on the models of the start page, the Programs page, both channels, imprinting, Self-Check and
 * Reference. It also sets tooltips directly on the Notes, oscilloscope and spectrum widgets, found
 * in the window by object name. All texts pass through tr under the "ToolTips" context. The ranges
 * in the hints are read from the spin models when install runs, so the limits must be set before
 * it is called; widgets not found by name are skipped.
 */
#include "ui/ToolTips.h"

#include "app/TForm2.h"
#include "ui/WindowShortcuts.h"

#include <QCoreApplication>
#include <QWidget>

namespace ToolTips {

namespace {

// Looks texts up under the "ToolTips" context, so every hint of this namespace shares one
// translation context.
QString tr(const char* text)
{
    return QCoreApplication::translate("ToolTips", text);
}

// Puts the Ctrl+key shortcut, written as WindowShortcuts writes it, in parentheses after the text.
QString withKey(const QString& text, Qt::Key key)
{
    return QStringLiteral("%1 (%2)").arg(text,
                                         WindowShortcuts::text(QKeyCombination(Qt::ControlModifier, key)));
}

// A spin model's limits as "minimum-maximum"; for example, 0 and 500 give "0-500".
QString range(const SpinEditModel& spin)
{
    return QStringLiteral("%1-%2").arg(spin.minimum()).arg(spin.maximum());
}

// Kept as an untranslated source string so that tr, called at each use, looks up the same text; it
// is appended to the Set and Zero hints.
const char* const SetColours = "Green: a value was written; red: zero was written.";

void channel(ChannelControls& c)
{
    // The partner channel is 2 for channel 1 and 1 for any other number; only the Beat hint uses
    // it.
    const int other = c.channel == 1 ? 2 : 1;
    c.status.setHint(tr("What channel %1 does: Busy while a frequency loads or changes, RUN while it plays, "
                        "Beat while the other channel drives it, PAUSE, STOP, or Loaded with a list ready")
                         .arg(c.channel));
    // The Programs page status LED shares the channel status hint, so this line must come after
    // the one before it.
    c.programsStatus.setHint(c.status.hint());
    c.sweepLed.setHint(tr("Lit while the frequency playing sweeps from its start to its end value"));
    c.frequency.setHint(tr("The frequency playing now, in hertz"));
    c.stepTime.setHint(tr("Time left of the frequency playing, hours:minutes:seconds"));
    c.queueTime.setHint(tr("Time left of the whole list, hours:minutes:seconds"));
    c.stepCount.setHint(tr("How many frequencies the list holds"));
    c.stepNumber.setHint(tr("Which frequency of the list is playing"));

    // Gives each live control its three hints. The spin box gets the control's own text plus the
    // shared typing instructions with its click step filled in. Set and Zero each end with the
    // SetColours legend.
    const auto live = [](LiveControl& l, const QString& what) {
        l.spin.setHint(
            what + u' ' +
            tr("Type digits and press Enter, use the arrows, the mouse wheel or PageUp/PageDown; a "
               "click on the digits adds %1.")
                .arg(l.clickStep));
        l.set.setHint(tr("Set: writes this value into every frequency still to play. ") + tr(SetColours));
        l.zero.setHint(tr("Zero: writes 0 into every frequency still to play. ") + tr(SetColours));
    };
    // Each text carries the spin box's range as it is at this call, through range.
    live(c.swing, tr("Swing depth in tenths of a percent of the step frequency, %1; swings only with Rate ms "
                     "above 0.")
                      .arg(range(c.swing.spin)));
    live(c.rate, tr("Swing rate: milliseconds between two swing steps, %1; 0 means no swing.")
                     .arg(range(c.rate.spin)));
    live(c.burst, tr("Burst: the tone is on and off in turns of this many milliseconds, %1; 0 plays without "
                     "breaks.")
                      .arg(range(c.burst.spin)));
    live(c.beat, tr("Beat: channel %1 plays the same frequency plus this many hertz, %2; 0 means no beat.")
                     .arg(other)
                     .arg(range(c.beat.spin)));
    live(c.radio, tr("Radionics: the list plays again and again for this many hours, %1; 0 plays it once.")
                      .arg(range(c.radio.spin)));
    c.waveSwitch.setHint(tr("Wave form of the tone: sine (left) or square (right)"));
    c.waveLed.setHint(tr("The wave form set: Sine (green) or SQ for square (red)"));
    c.waveSet.setHint(tr("Set: writes the wave form into every frequency still to play. Green: sine; red: "
                         "square."));
    c.start.setHint(tr("Start playing the list of channel %1").arg(c.channel));
    c.stop.setHint(tr("Stop channel %1; its list stays").arg(c.channel));
    c.pause.setHint(tr("Pause channel %1, and resume it").arg(c.channel));
    c.skip.setHint(tr("Go on to the next frequency of the list"));
    c.apoSet.setHint(tr("Apo-Set: loads this channel's default list of frequencies"));
    c.estimatedEnd.setHint(tr("When the list will have played, by this computer's clock"));
}

} // namespace

void install(TForm2& form, QWidget* window)
{
    ProgramsPageModel& page = form.programs();
    ImprintingPageModel& imprinting = form.imprinting();
    // Hints of the start page's accept and decline buttons and its three rich-text panes.
    form.Button2.setHint(tr("Accept the conditions below; every page of the program opens"));
    form.Button1.setHint(tr("Decline the conditions; the program closes"));
    form.JvRichEdit1.setHint(tr("The conditions of use, license and disclaimer"));
    form.JvRichEdit2.setHint(tr("How to use the program"));
    form.JvRichEdit3.setHint(tr("About the program and its maker"));

    // The search edit's hint ends with its Ctrl+F shortcut; Open and Save below end with Ctrl+O
    // and Ctrl+S the same way.
    page.SearchText.setHint(
        withKey(tr("Text to look for in the names or descriptions of the programs"), Qt::Key_F));
    page.Button15.setHint(tr("Select the next program whose name holds the search text"));
    page.Button16.setHint(tr("Select the next program whose description holds the search text"));
    page.Button17.setHint(tr("Back to the top of the library; type a new text to search again"));
    page.edtFilter.setHint(tr("Show only the programs whose name or description holds this text"));
    page.Button18.setHint(tr("Clear the filter: every program shows again"));
    page.ComboBox1.setHint(tr("Go to a program by its number"));
    page.ComboBox2.setHint(tr("Go to a program by its name"));
    page.ComboBox3.setHint(tr("Show only the programs of one association, a group of related programs"));
    page.NGrid1.setHint(
        tr("The library of programs. Click a program to see its frequencies, double-click to add "
           "it to the selection; click a column header to sort by it, again for the other "
           "way round."));
    page.SortLed.setHint(tr("Sorted List: lit when the program clicked last has more than two frequencies, "
                            "which are then listed from low to high"));
    page.NextGrid1.setHint(
        tr("The selection: programs and custom frequencies to load into a channel. Click an "
           "entry to delete it with Delete Entry, double-click to delete it at once."));
    page.Progcnts.setHint(tr("How many entries the selection holds"));
    page.ProgsT.setHint(tr("Playing time of the selection, hours:minutes:seconds"));
    page.FreqCnts.setHint(tr("How many frequencies the selection holds"));
    page.DupDelt.setHint(tr("Playing time once each frequency is played only once"));
    page.Freqdup.setHint(tr("How many frequencies remain once duplicates are removed"));
    // The custom entry's limits are read from the spin models now, so the hint shows the range at
    // install time.
    page.NxSpinEdit4.setHint(tr("Frequency of a custom entry in hertz, %1-%2 Hz")
                                 .arg(page.NxSpinEdit4.minimum())
                                 .arg(page.NxSpinEdit4.maximum()));
    page.NxSpinEdit5.setHint(tr("Time of a custom entry in minutes, %1-%2")
                                 .arg(page.NxSpinEdit5.minimum())
                                 .arg(page.NxSpinEdit5.maximum()));
    page.Button25.setHint(tr("Add the program selected in the library to the selection"));
    page.Button42.setHint(tr("Add the frequency and time above to the selection as a custom entry"));
    page.WaveForm.setHint(tr("The waveform of the custom entries Add Frequency and Import List add: "
                             "Sine or Square"));
    page.ImportList.setHint(tr("Add the frequencies of a plain text list (one a line, an optional "
                               "duration beside each) after a preview; Ctrl+V on the selection "
                               "pastes such a list"));
    page.Button26.setHint(tr("Delete the entry clicked in the selection"));
    page.Button27.setHint(tr("Empty the selection"));
    page.Button28.setHint(withKey(tr("Replace the selection with one saved in a file"), Qt::Key_O));
    page.Button29.setHint(withKey(tr("Save the selection to a text file in the User folder"), Qt::Key_S));
    // Each pass picks channel 1's or channel 2's twin member with the ternary, so both channels
    // get the same texts with their own number. The channel controls and the imprinting half,
    // button and list of that channel are filled in the same pass.
    for (const int ch : {1, 2}) {
        const bool one = ch == 1;
        (one ? page.Button19 : page.Button20)
            .setHint(tr("Load the selection into channel %1 (while the channel shows STOP)").arg(ch));
        (one ? page.Button21 : page.Button22).setHint(tr("Stop channel %1 and empty its list").arg(ch));
        (one ? page.Button30 : page.Button31).setHint(tr("Show the Control page"));
        (one ? page.Sorted1 : page.Sorted2).setHint(tr("Load the frequencies from low to high"));
        (one ? page.Duplicates1 : page.Duplicates2).setHint(tr("Load each frequency only once"));
        channel(form.channelControls(ch));
        imprinting.half(ch).frequencyEdit.setHint(
            tr("The frequency to imprint, a whole number of hertz, 1-22000"));
        imprinting.half(ch).cancel.setHint(tr("End the imprinting run at once"));
        imprinting.imprint(ch).setHint(
            tr("Start the guided imprinting run of 29 seconds on channel %1").arg(ch));
        imprinting.conditions(ch).setHint(
            tr("Conditions with their frequencies: click one to put its frequency into the edit"));
    }

    // Self-Check hints: the sex combo box and the question grid are reached through the form, the
    // rest through Questionnaire.
    SelfCheck& check = form.Questionnaire;
    form.NxComboBox1.setHint(tr("Whether the questions for a man or for a woman are shown"));
    check.NxSpinEdit1.setHint(tr("Age in years, %1").arg(range(check.NxSpinEdit1)));
    check.NxSpinEdit2.setHint(tr("Weight in kilograms, %1").arg(range(check.NxSpinEdit2)));
    check.NxSpinEdit3.setHint(tr("Height in centimetres, %1").arg(range(check.NxSpinEdit3)));
    check.Button32.setHint(tr("Clear every answer and start the questions again"));
    form.NextGrid3.setHint(tr("The questions: click an answer to choose it"));
    check.AbFlexHMeter1.setHint(tr("The score of the answers so far"));

    // Hints of the Reference page's search, navigation and add controls and of its frequency grid.
    FrequencyReference& ref = form.Reference;
    ref.Edit4.setHint(tr("Text to look for in the list of conditions"));
    ref.Button40.setHint(tr("Select the next condition that holds the text"));
    ref.Button41.setHint(tr("Back to the top of the list"));
    ref.Button43.setHint(tr("Add the selected frequency to the selection of the Programs page"));
    ref.NxRadioButton1.setHint(tr("Lit when the last frequency was added to the selection"));
    form.NextGrid7.setHint(tr("Frequencies and what they are listed for: double-click one to add it to the "
                              "selection"));

    // Tooltips are set directly on these widgets rather than through a model; a widget that
    // findChild does not find is left alone.
    if (auto* notes = window->findChild<QWidget*>(QStringLiteral("Notes")))
        notes->setToolTip(tr("Notes on using the Control page"));
    for (const int ch : {1, 2}) {
        // The %1 in each name and in each text is the channel number, so channel 2 looks for
        // "MMOscope2" and "MMSpectrum2".
        for (const auto& [name, text] :
             {std::pair{QStringLiteral("MMOscope%1"),
                        tr("Oscilloscope of channel %1: the wave it plays; the time "
                           "the screen spans is at its bottom right")},
              std::pair{QStringLiteral("MMSpectrum%1"),
                        tr("Spectrum of channel %1: how loud each frequency is, "
                           "kHz along the bottom, the decibels spanned at the "
                           "top left")}})
            if (auto* screen = window->findChild<QWidget*>(name.arg(ch)))
                screen->setToolTip(text.arg(ch));
    }
}

} // namespace ToolTips
