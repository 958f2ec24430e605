// The selection builder, the selection file and loading a selection into a channel.
#include "library/ProgramsFixture.h"

#include "channel/ChannelControls.h"
#include "library/ChannelLoader.h"
#include "library/SelectionError.h"
#include "library/SelectionFile.h"
#include "platform/FileError.h"

#include <cmath>
#include <limits>

namespace {

using Builder = ProgramsFixture;

// Prefixes the FF FE byte order mark and appends the string's UTF-16 code units as raw bytes, the
// layout of the step and selection files here.
QByteArray utf16(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

// Column col of every queue row, top to bottom.
QStringList queueColumn(const GridModel& queue, int col)
{
    QStringList out;
    for (int r = 0; r < queue.rowCount(); ++r)
        out.append(queue.cell(col, r));
    return out;
}

} // namespace

// Minutes become hh:mm:00 and fractions of a minute are dropped, so 125.7 is 2 h 5 min. Negative
// and NaN read as zero, and anything from 6000 minutes up, infinity included, shows the cap
// 100:00:00.
TEST(SelectionFigures, TimeTexts)
{
    const struct {
        double minutes;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {18, "00:18:00"},
        {125.7, "02:05:00"},
        {5999.9, "99:59:00"},
        {6000, "100:00:00"},
        {1e300, "100:00:00"},
        {-5, "00:00:00"},
        {std::nan(""), "00:00:00"},
        {std::numeric_limits<double>::infinity(), "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Selection::timeText(c.minutes), QString::fromLatin1(c.text)) << c.minutes;
}

// uniqueByFrequency returns the indices of the kept steps, and frequencies compare as text. For 3,
// 1, 3, 2, 1 the kept indices are 0, 1 and 3.
TEST(SelectionFigures, DuplicatesRemovedKeepTheFirstCopyInOrder)
{
    const struct {
        QStringList freqs;
        std::vector<int> kept;
    } cases[] = {
        {{}, {}},
        {{u"728"_qs, u"728"_qs}, {0}},
        {{u"728"_qs, u"728.0"_qs}, {0, 1}}, // text, not value
        {{u"3"_qs, u"1"_qs, u"3"_qs, u"2"_qs, u"1"_qs}, {0, 1, 3}},
    };
    for (const auto& c : cases) {
        std::vector<QStringList> rows;
        for (const QString& f : c.freqs)
            rows.push_back(stepRow(f));
        std::vector<const QStringList*> steps;
        // These are pointers into rows, which is not resized after this point, so they stay valid.
        for (const QStringList& r : rows)
            steps.push_back(&r);
        EXPECT_EQ(Selection::uniqueByFrequency(steps), c.kept);
    }
}

TEST_F(Builder, FiguresFollowEveryChange)
{
    EXPECT_EQ(entries.caption(), u"0"_qs);
    EXPECT_EQ(time.caption(), u"00:00:00"_qs);
    // Steps 100, 150, 150 and 400 with times 1, 2, 1 and 3.
    addProgram(u"00020"_qs); // 100 150 150 400: 7 minutes
    addProgram(u"00020"_qs);
    EXPECT_EQ(entries.caption(), u"2"_qs);
    EXPECT_EQ(frequencies.caption(), u"8"_qs); // doubled
    EXPECT_EQ(uniqueSteps.caption(), u"3"_qs); // as after the first add
    EXPECT_EQ(time.caption(), u"00:14:00"_qs);
    // Counting each frequency once keeps 100 (1), the first 150 (2) and 400 (3): 6 minutes.
    EXPECT_EQ(uniqueTime.caption(), u"00:06:00"_qs);
    // An entry number is the add counter as two hex digits, a dash, then the program number.
    EXPECT_EQ(list.cell(0, 0), u"01-00020"_qs);
    // Column 2 is the time, shown with one decimal.
    EXPECT_EQ(list.cell(2, 1), u"7.0"_qs);

    frequencyEdit.setValue(528.456);
    minutesEdit.setValue(10);
    // A custom entry takes the current add counter without raising it, so it gets 02 after two
    // programs, and the number 80000; the frequency is rounded to two decimals.
    const QStringList step = builder.AddFrequencyClick(); // for the step buffer
    EXPECT_EQ(list.rowCells(2),
              (QStringList{u"02-80000"_qs, u"Custom Frequency"_qs, u"10"_qs, u"528.46"_qs}));
    EXPECT_EQ(frequencies.caption(), u"9"_qs);
    EXPECT_EQ(step, (QStringList{u"528.46"_qs, u"10"_qs, u"0.00"_qs, u"0.00"_qs, u"0"_qs, u"0"_qs, u"0"_qs,
                                 u"0"_qs, u"0"_qs, u"False"_qs, u"False"_qs}));
    // Values above the 22000 maximum and NaN are refused, and neither adds an entry.
    EXPECT_THROW(builder.AddFrequency(22000.5, 3), ESelectionError);
    EXPECT_THROW(builder.AddFrequency(std::nan(""), 3), ESelectionError);
    EXPECT_EQ(entries.caption(), u"3"_qs);

    list.setSelectedRow(0);
    // Deleting the first entry leaves the second 00020 and the custom one.
    builder.DeleteEntry();
    EXPECT_EQ(entryNames(), (QStringList{u"beta \"B\""_qs, u"Custom Frequency"_qs}));
    list.setSelectedRow(0);
    builder.DeleteEntry();
    list.setSelectedRow(0);
    builder.DeleteEntry(); // the last entry: both counters start again
    EXPECT_EQ(builder.selection().addCounter(), 0);
    EXPECT_EQ(builder.selection().customCounter(), 80000);
    // With no entries left, Save and Delete All are disabled.
    EXPECT_FALSE(saveButton.enabled());
    EXPECT_FALSE(deleteAllButton.enabled());
    builder.AddFrequencyClick();
    // After the reset the custom entry gets prefix 00.
    EXPECT_EQ(list.cell(0, 0), u"00-80000"_qs);
}

TEST_F(Builder, TheAddCounterWrapsAndDeleteEntryRemovesOnlyItsOwnSteps)
{
    // 255 adds give prefixes 01 to FF; only the first is 00040, and the rest are one-step 00050
    // entries.
    for (int i = 0; i < 255; ++i)
        addProgram(i == 0 ? u"00040"_qs : u"00050"_qs);
    EXPECT_EQ(list.cell(0, 254), u"FF-00050"_qs);
    // The 256th add wraps the two hex digits to 00.
    addProgram(u"00040"_qs); // the 256th
    EXPECT_EQ(list.cell(0, 255), u"00-00040"_qs);
    list.setSelectedRow(0); // "01-00040"
    // Deleting the first 00040 takes its three steps, leaving the 254 single steps of 00050 plus
    // the three of the 256th entry.
    builder.DeleteEntry();
    // The other 00040 keeps its steps although its Number differs only in the wrapped prefix;
    // two entries with the same Number are two entries.
    EXPECT_EQ(builder.selection().steps().size(), 254u + 3u);
    // After the wrap the counter gives 01 again, the same Number as the deleted entry.
    addProgram(u"00040"_qs); // "01-00040" again
    list.setSelectedRow(list.rowCount() - 1);
    // Deleting the new last entry removes only its own three steps, so the count is unchanged.
    builder.DeleteEntry();
    EXPECT_EQ(builder.selection().steps().size(), 254u + 3u);
}

TEST_F(Builder, AddProgramAddsNothingWhenItsStepsCannotBeRead)
{
    // A step file whose content is not base64 cannot be read.
    writeBytes(u"ZVdat/Zv00030.zvd"_qs, utf16(u"not base64!,1\r\n"_qs));
    // A missing step file throws EFileError on add.
    QFile::remove(path(u"ZVdat/Zv00050.zvd"_qs));
    EXPECT_ANY_THROW(addProgram(u"00030"_qs));
    EXPECT_THROW(addProgram(u"00050"_qs), EFileError);
    // Neither failed add left an entry or a step.
    EXPECT_TRUE(builder.selection().empty());
    addProgram(u"00060"_qs); // a program without steps: an entry and no steps
    EXPECT_EQ(entryNames(), QStringList{u"Empty"_qs});
    EXPECT_TRUE(builder.selection().steps().empty());
}

TEST_F(Builder, SaveAndImportGiveTheSameEntriesAndSteps)
{
    addProgram(u"00010"_qs); // comma and quotes in the name
    addProgram(u"00020"_qs);
    // Added between 00020 and the second 00010, so it gets 02-80000.
    builder.AddFrequency(1234.5, 7);
    addProgram(u"00010"_qs);
    const QStringList names = entryNames();
    const QStringList freqs = stepFrequencies();
    const QString file = path(u"User/sel.txt"_qs);
    dialogs.answers = {file};
    builder.Save();
    EXPECT_EQ(dialogs.folders, QStringList{path(u"User"_qs)});
    const QByteArray saved = readBytes(u"User/sel.txt"_qs);
    // Saved as UTF-16 with a byte order mark, and its text passes the four-field check.
    EXPECT_TRUE(saved.startsWith("\xFF\xFE"));
    EXPECT_TRUE(SelectionFile::isSelectionText(GridTextFormat::decode(saved)));

    builder.DeleteAll();
    // Set to a non-default value to show that Import resets it.
    minutesEdit.setValue(44);
    dialogs.answers = {file};
    builder.Import();
    EXPECT_EQ(entryNames(), names);
    EXPECT_EQ(stepFrequencies(), freqs);
    // The custom entry keeps the number it had in the file.
    EXPECT_EQ(list.cell(0, 2), u"02-80000"_qs);
    EXPECT_EQ(list.rowCells(2),
              (QStringList{u"02-80000"_qs, u"Custom Frequency"_qs, u"7"_qs, u"1234.50"_qs}));
    EXPECT_EQ(minutesEdit.text(), u"3"_qs); // the edits return to their defaults
    EXPECT_EQ(frequencyEdit.text(), u"1000.00"_qs);

    // Cancel changes nothing.
    dialogs.answers.clear();
    // With an empty answer list the dialog acts as Cancel.
    builder.Import();
    EXPECT_EQ(entryNames(), names);

    // A line break in a name comes back; a name of the library wins over the file's.
    builder.DeleteAll();
    // The file's line for 00020 carries a different name, and the library's name replaces it.
    writeBytes(u"User/b.txt"_qs,
               utf16(u"07-00020,\"old, name\",1,1\r\n00-80000,Custom Frequency,5,12.5\r\n"_qs));
    dialogs.answers = {path(u"User/b.txt"_qs)};
    builder.Import();
    EXPECT_EQ(entryNames(), (QStringList{u"beta \"B\""_qs, u"Custom Frequency"_qs}));
}

TEST_F(Builder, ImportOfAMalformedFileLeavesTheSelectionAsItWas)
{
    // Each case starts from this one-entry selection with add counter 1.
    addProgram(u"00040"_qs);
    const struct {
        QString text;
        QString message; // a part of the error
    } cases[] = {
        {u"01-00010,A,1,1\r\n02-0001x,B,1,1\r\n"_qs,
         u"Line 2: \"02-0001x\" does not end in a five-digit program number"_qs},
        {u"01-00070,A,1,1\r\n"_qs, u"Line 1: program 00070 is not in the library"_qs},
        {u"01-10,A,1,1\r\n"_qs, u"Line 1:"_qs},
        {u"00-80000,Custom Frequency,3,nan\r\n"_qs, u"Line 1: the frequency \"nan\""_qs},
        {u"00-80000,Custom Frequency,3,inf\r\n"_qs, u"Line 1: the frequency"_qs},
        {u"00-80000,Custom Frequency,3,1e999\r\n"_qs, u"Line 1: the frequency"_qs},
        {u"00-80000,Custom Frequency,3,12abc\r\n"_qs, u"Line 1: the frequency"_qs},
        {u"00-80000,Custom Frequency,0,100\r\n"_qs, u"Line 1: the time \"0\""_qs},
        {u"00-80000,Custom Frequency,,100\r\n"_qs, u"Line 1: the time"_qs},
        {u"01-00010,A,1,1\r\n01-00050,B,1,1\r\n"_qs, u"Line 2: the steps of program 00050 cannot be read"_qs},
        {u""_qs, u"holds no entries"_qs},
        {u"\r\n\r\n"_qs, u"holds no entries"_qs},
    };
    // With Zv00050's step file gone, a line naming 00050 fails when its steps are read.
    QFile::remove(path(u"ZVdat/Zv00050.zvd"_qs));
    for (const auto& c : cases) {
        writeBytes(u"bad.txt"_qs, utf16(c.text));
        dialogs.answers = {path(u"bad.txt"_qs)};
        try {
            builder.Import();
            ADD_FAILURE() << "imported " << c.text.toStdString();
        } catch (const ESelectionError& e) {
            const QString what = QString::fromStdString(e.what());
            EXPECT_TRUE(what.contains(c.message)) << what.toStdString();
            // Every message names the file and says it was not imported.
            EXPECT_TRUE(what.contains(u"\"bad.txt\" was not imported"_qs)) << what.toStdString();
        }
        // A failure on any line keeps the whole selection and the counter as they were.
        EXPECT_EQ(entryNames(), QStringList{u"Delta"_qs});
        EXPECT_EQ(stepFrequencies(), (QStringList{u"50"_qs, u"60"_qs, u"70"_qs}));
        EXPECT_EQ(builder.selection().addCounter(), 1);
    }
}

TEST_F(Builder, ImportRefusesAFileItCannotReadOrOfBlankLinesWithTheFileAndTheReason)
{
    // 100000 blank lines, which the reader refuses by its check of row count against file size.
    writeBytes(u"blank.txt"_qs, utf16(u"\r\n"_qs.repeated(100000)));
    // A folder named like a text file cannot be opened.
    QDir().mkpath(path(u"folder.txt"_qs));
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {u"blank.txt"_qs,
         u"Cannot read file \"%1\". Too many rows for the file's size"_qs.arg(path(u"blank.txt"_qs))},
        {u"folder.txt"_qs, u"Cannot open file \"%1\". Is a directory"_qs.arg(path(u"folder.txt"_qs))},
    };
    for (const auto& c : cases) {
        dialogs.answers = {path(c.file)};
        try {
            builder.Import();
            ADD_FAILURE() << "imported " << c.file.toStdString();
        } catch (const ESelectionError& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(c.message)) << e.what();
        }
        // Both refusals leave the selection empty.
        EXPECT_TRUE(builder.selection().empty());
    }
}

TEST_F(Builder, AFailedSaveLeavesTheOldFileAndSaysSo)
{
    addProgram(u"00040"_qs);
    QDir().mkpath(path(u"User/folder.txt"_qs)); // a folder where the file should go
    dialogs.answers = {path(u"User/folder.txt"_qs)};
    EXPECT_THROW(builder.Save(), ESelectionError);
    // The folder is not replaced by the file.
    EXPECT_TRUE(QFileInfo(path(u"User/folder.txt"_qs)).isDir());

    QDir().mkpath(path(u"User/locked"_qs));
    writeBytes(u"User/locked/old.txt"_qs, "old");
    // Read and enter only, so the file inside can be read but not replaced.
    QFile::setPermissions(path(u"User/locked"_qs), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    dialogs.answers = {path(u"User/locked/old.txt"_qs)};
    // Privileged users can write whatever the mode, and then the check below would prove nothing.
    if (QFileInfo(path(u"User/locked"_qs)).isWritable())
        GTEST_SKIP() << "running with rights that ignore the folder's permissions";
    try {
        builder.Save();
        ADD_FAILURE() << "saved";
    } catch (const ESelectionError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(u"left as it was"_qs)) << e.what();
    }
    // Write permission is restored before the read; without it, files in the folder could not be
    // deleted later.
    QFile::setPermissions(path(u"User/locked"_qs),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readBytes(u"User/locked/old.txt"_qs), QByteArray("old"));
}

// A selection text has exactly four comma-separated fields on each non-blank line, and a quoted
// field may hold commas and doubled quotes. A step row with 11 fields, a line with two fields and
// empty text are not selections.
TEST(SelectionFileLayout, FourFieldsOnEveryLineMakeASelection)
{
    EXPECT_TRUE(SelectionFile::isSelectionText(u"a,b,c,d\r\n\"x, y\",\"q\"\"\",1,2\r\n\r\n"));
    EXPECT_FALSE(SelectionFile::isSelectionText(u"728,3,0,0,0,0,0,0,0,False,True\r\n"));
    EXPECT_FALSE(SelectionFile::isSelectionText(u"a,b,c,d\r\n728,3\r\n"));
    EXPECT_FALSE(SelectionFile::isSelectionText(u""));
}

// Loading into a channel.
class Loader : public Builder {
protected:
    // channel2 is never loaded, to show that a load touches only its target.
    ChannelControls channel1{1}, channel2{2};
    ButtonModel imprint, loadSelected;
};

TEST_F(Loader, SortedAndWithoutDuplicatesAsTheBoxesSay)
{
    // Steps 300, 200 and 100, then the custom 150, then 300, 200 and 100 again.
    addProgram(u"00010"_qs); // 300 200 100
    builder.AddFrequency(150, 3);
    addProgram(u"00010"_qs);
    const struct {
        bool sorted, unique;
        QStringList freqs;
    } cases[] = {
        {true, true, {u"100"_qs, u"150.00"_qs, u"200"_qs, u"300"_qs}},
        {false, true, {u"300"_qs, u"200"_qs, u"100"_qs, u"150.00"_qs}},
        {true, false, {u"100"_qs, u"100"_qs, u"150.00"_qs, u"200"_qs, u"200"_qs, u"300"_qs, u"300"_qs}},
        {false, false, {u"300"_qs, u"200"_qs, u"100"_qs, u"150.00"_qs, u"300"_qs, u"200"_qs, u"100"_qs}},
    };
    for (const auto& c : cases) {
        // Options are {sorted, unique}; each case expects the exact list, so every load replaces
        // channel1's queue rather than adding to it.
        ChannelLoader::load(builder.selection(), channel1, {c.sorted, c.unique}, &imprint, &loadSelected);
        EXPECT_EQ(queueColumn(channel1.queue, 0), c.freqs);
    }
    // The entries' order on the list does not change the order of the steps.
    builder.sortBy(1);
    // After the second sortBy on the name column, Custom Frequency comes first, so the list order
    // now differs from the add order.
    builder.sortBy(1);
    EXPECT_EQ(entryNames().first(), u"Custom Frequency"_qs);
    ChannelLoader::load(builder.selection(), channel1, {false, true}, &imprint, &loadSelected);
    // The steps still come out in the order the entries were added.
    EXPECT_EQ(queueColumn(channel1.queue, 0), cases[1].freqs);
    EXPECT_EQ(channel2.queue.rowCount(), 0);
}

TEST_F(Loader, LiveControlsComeFromTheFirstStepInSelectionOrder)
{
    QStringList first = stepRow(u"900"_qs);
    first[4] = u"150"_qs; // Swing: the spin keeps 99
    first[5] = u""_qs;    // an empty field arrives as "0"
    first[6] = u"20"_qs;
    first[10] = u"False"_qs;
    // A Selection built directly, with no library behind it.
    Selection s;
    s.addProgram(u"00001"_qs, u"One"_qs, u"1"_qs, u"2"_qs, {first, stepRow(u"100"_qs)});
    imprint.setEnabled(false);
    loadSelected.setEnabled(true);
    ChannelLoader::load(s, channel2, {true, true}, &imprint, &loadSelected);
    // A sorted, unique queue puts 100 first, but the live controls still read the 900 row, which
    // came first in the selection.
    EXPECT_EQ(queueColumn(channel2.queue, 0), (QStringList{u"100"_qs, u"900"_qs}));
    // Cell 5 of the 900 row, now second in the queue.
    EXPECT_EQ(channel2.queue.cell(5, 1), u"0"_qs);
    EXPECT_EQ(channel2.swing.spin.value(), 99);
    // Set colours follow the value: the swing is non-zero and the rate zero.
    EXPECT_EQ(channel2.swing.set.colour(), ChannelColours::setNonZero);
    EXPECT_EQ(channel2.rate.set.colour(), ChannelColours::setZero);
    EXPECT_EQ(channel2.burst.spin.value(), 20);
    // With both flags False the wave switch goes to position 1.
    EXPECT_EQ(channel2.waveSwitch.position(), 1);
    EXPECT_EQ(channel2.status.caption(), u"Loaded"_qs);
    EXPECT_EQ(channel2.programsStatus.caption(), u"Loaded"_qs);
    EXPECT_EQ(channel2.programsStatus.colour(), Colour::rgb(255, 117, 117));
    EXPECT_TRUE(imprint.enabled());
    // After a load the Imprint button is enabled and Load Selected disabled.
    EXPECT_FALSE(loadSelected.enabled());
}

TEST_F(Loader, EveryStepIsCheckedBeforeTheChannelIsTouched)
{
    const struct {
        int column;
        QString text;
    } bad[] = {
        {0, u"nan"_qs}, {0, u"inf"_qs},         {0, u"abc"_qs}, {1, u"1e999"_qs},
        {4, u"2.5"_qs}, {8, u"99999999999"_qs}, {2, u"x"_qs},
    };
    // A known queue and STOP status to compare against after each failed load.
    channel1.queue.addRow(stepRow(u"1"_qs));
    channel1.showStatus(ChannelStatus::Stop);
    for (const auto& b : bad) {
        Selection s;
        s.addProgram(u"00001"_qs, u"Good"_qs, u"1"_qs, u"1"_qs, {stepRow(u"5"_qs)});
        QStringList row = stepRow(u"7"_qs);
        // One bad field in the second step of the second entry.
        row[b.column] = b.text;
        s.addProgram(u"00002"_qs, u"Bad"_qs, u"1"_qs, u"2"_qs, {stepRow(u"6"_qs), row});
        try {
            ChannelLoader::load(s, channel1, {}, &imprint, &loadSelected);
            ADD_FAILURE() << "loaded " << b.text.toStdString();
        } catch (const ESelectionError& e) {
            // Entry and step are counted from one, followed by the entry's number and name.
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(u"Entry 2 \"02-00002\" (Bad), step 2"_qs))
                << e.what();
        }
        // An unchanged queue and status show that every step is checked before anything is written
        // to the channel.
        EXPECT_EQ(queueColumn(channel1.queue, 0), QStringList{u"1"_qs});
        EXPECT_EQ(channel1.status.caption(), u"STOP"_qs);
    }
    Selection empty;
    empty.addProgram(u"00060"_qs, u"Empty"_qs, u"0.0"_qs, u"0"_qs, {});
    // A selection with no steps at all is refused as well.
    EXPECT_THROW(ChannelLoader::load(empty, channel1, {}, &imprint, &loadSelected), ESelectionError);
    EXPECT_EQ(channel1.status.caption(), u"STOP"_qs);
}
