/*
 * Checks the maintenance run that turns the plain Program folder into the encrypted ZVdat data
 * folder, and the library load that reads it back. The Maintenance fixture wraps both: encrypt
 * runs LibraryMaintenance with throwaway grids, and load fills the shared library grid and two
 * combo lists. Most tests write a sample source, encrypt, then inspect the data folder through
 * snapshot, topEntries and readBytes, or load it again. A failed run must leave the previous data
 * folder byte for byte as it was, with no extra top-level entries.
 */
#include "LibraryFixture.h"

#include "controls/ComboBoxModel.h"
#include "library/LibraryError.h"
#include "library/LibraryLoad.h"
#include "library/LibraryMaintenance.h"
#include "library/ProgramFiles.h"
#include "library/ProgramSteps.h"
#include "platform/FileError.h"

namespace {

// Adds the two steps every test here chains: encrypt first, then load.
class Maintenance : public LibraryFixture {
protected:
    // Builds fresh empty grids on each call, so a second run starts from the source files alone
    // and nothing from an earlier run carries over; the grids are dropped afterwards.
    void encrypt()
    {
        GridModel library(u"NGrid1"_qs, ProgramRecord::columns());
        GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
        LibraryMaintenance(paths, codec).run(library, steps);
    }

    // Runs the library load into `library`; returns the number list.
    QStringList load(GridModel& library, StartupStatus& status)
    {
        ComboBoxModel numbers, names;
        LibraryLoad(paths, codec).run(library, numbers, names, status);
        // The number and name lists run in parallel, one item per loaded program, so their sizes
        // must agree.
        EXPECT_EQ(numbers.items().size(), names.items().size());
        return numbers.items();
    }

    // Lives as long as the test, so load results can be read after load returns.
    GridModel library{u"NGrid1"_qs, ProgramRecord::columns()};
};

} // namespace

// Only exactly five ASCII digits are accepted as a program number when building a step file path;
// anything else throws ELibraryError.
TEST(ProgramFiles, OnlyFiveDigitNumbersBuildPaths)
{
    // The number goes between a fixed prefix and the extension; the row argument only feeds the
    // error text.
    EXPECT_EQ(ProgramFiles::stepFile(u"00010"_qs, 0), u"ZVDat\\Zv00010.zvd"_qs);
    EXPECT_EQ(ProgramFiles::sourceStepFile(u"99990"_qs, 0), u"Program\\Zv99990.txt"_qs);

    // Covers a path escape, empty text, four and six digits, a leading space, a letter, a slash,
    // full-width digits and a sign.
    const QString bad[] = {u"../x"_qs,  u""_qs,      u"0010"_qs,       u"000010"_qs, u" 0010"_qs,
                           u"0001a"_qs, u"00/10"_qs, u"０００１０"_qs, u"-0010"_qs};
    for (const QString& number : bad) {
        for (auto build : {&ProgramFiles::stepFile, &ProgramFiles::sourceStepFile}) {
            try {
                // Row index 2 is reported as "row 3", because the message counts rows from one.
                build(number, 2);
                // Reached only if build returned instead of throwing.
                ADD_FAILURE() << number.toStdString();
            } catch (const ELibraryError& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()),
                          u"Invalid program number \"%1\" in row 3"_qs.arg(number));
            }
        }
    }
}

TEST_F(Maintenance, EncryptThenLoadGivesBackTheSourceWithTimeAndFreqsRecomputed)
{
    const auto source = sampleSource();
    writeSource(source);
    encrypt();

    // Only the two folders remain at the top, so the run leaves no working files behind.
    EXPECT_EQ(topEntries(), (QStringList{u"Program"_qs, u"ZVdat"_qs}));
    // Program 00030 has no steps, so its step file holds only the UTF-16 byte order mark.
    EXPECT_EQ(readBytes(u"ZVdat/Zv00030.zvd"_qs), QByteArray("\xFF\xFE"));

    // Stored: No, Name, Description, Time and Freqs encrypted, the flags plain.
    GridModel stored(u"stored"_qs, ProgramRecord::columns());
    GridTextFormat::load(path(u"ZVdat/AAZV5q.zvp"_qs), stored);
    ASSERT_EQ(stored.rowCount(), 3);
    // The number is stored encrypted, so the plain "00010" must not appear.
    EXPECT_NE(stored.cell(ProgramRecord::No, 0), u"00010"_qs);
    // Association flags stay plain check boxes and can be read without the codec.
    EXPECT_TRUE(stored.checked(ProgramRecord::FirstAssociation + 16, 0));
    EXPECT_EQ(codec.DecryptCell(stored.cell(ProgramRecord::Time, 1)), u"10.0"_qs);

    StartupStatus status;
    const QStringList numbers = load(library, status);
    EXPECT_TRUE(status.programFunctional);
    EXPECT_EQ(numbers, (QStringList{u"00010"_qs, u"00020"_qs, u"00030"_qs}));
    // Time and Freqs are recomputed from the step files on load: the stepless third program gives
    // "0.0" and "0".
    const QString times[] = {u"2.5"_qs, u"10.0"_qs, u"0.0"_qs};
    const QString freqs[] = {u"2"_qs, u"3"_qs, u"0"_qs};

    GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
    for (int r = 0; r < 3; ++r) {
        const SourceProgram& p = source[static_cast<size_t>(r)];
        EXPECT_EQ(library.cell(ProgramRecord::Name, r), p.name);
        EXPECT_EQ(library.cell(ProgramRecord::Description, r), p.description);
        EXPECT_EQ(library.cell(ProgramRecord::Time, r), times[r]);
        EXPECT_EQ(library.cell(ProgramRecord::Freqs, r), freqs[r]);
        for (int a = 0; a < ProgramRecord::AssociationCount; ++a)
            EXPECT_EQ(library.checked(ProgramRecord::FirstAssociation + a, r),
                      std::find(p.associations.begin(), p.associations.end(), a) != p.associations.end());

        // The row count check below relies on each call leaving only this program's steps in the
        // grid.
        ProgramSteps::loadDecrypted(paths, codec, library.cell(ProgramRecord::No, r), r, steps);
        ASSERT_EQ(steps.rowCount(), static_cast<int>(p.steps.size()));
        for (int s = 0; s < steps.rowCount(); ++s)
            EXPECT_EQ(steps.rowCells(s), p.steps[static_cast<size_t>(s)]);
    }
}

TEST_F(Maintenance, TwoRunsWriteDifferentFilesThatLoadAlike)
{
    writeSource(sampleSource());
    encrypt();
    const auto first = snapshot(u"ZVdat"_qs);
    encrypt();
    const auto second = snapshot(u"ZVdat"_qs);
    // The library file plus one step file for each of the three programs.
    ASSERT_EQ(first.size(), 4u);
    // Encrypting the same source twice gives different bytes, yet the load afterwards still
    // returns the same text.
    EXPECT_NE(first.at(u"AAZV5q.zvp"_qs), second.at(u"AAZV5q.zvp"_qs));
    EXPECT_NE(first.at(u"Zv00010.zvd"_qs), second.at(u"Zv00010.zvd"_qs));

    StartupStatus status;
    load(library, status);
    // The name with letters beyond ASCII survives the second round.
    EXPECT_EQ(library.cell(ProgramRecord::Name, 1), u"Café €"_qs);
}

TEST_F(Maintenance, AFailedRunLeavesTheOldLibraryUntouchedAndNamesFileAndRow)
{
    // One way to break a run: damage edits the source list before it is written, prepare changes
    // files afterwards, and message must match the whole error text.
    struct Case {
        const char* what;
        std::function<void(std::vector<SourceProgram>&)> damage;
        std::function<void()> prepare; // after the sources are written
        QString message;               // the whole error text
    };
    const auto none = [](auto&) {};
    const auto nothing = [] {};
    const QString library = path(u"Program/AAZV5prog.txt"_qs);
    const QString folder = path(u"ZVdat"_qs);
    const Case cases[] = {
        {"missing step file", none, [this] { QFile::remove(path(u"Program/Zv00030.txt"_qs)); },
         u"Cannot open file \"%1\". No such file or directory"_qs.arg(path(u"Program/Zv00030.txt"_qs))},
        {"step time no number", [](auto& s) { s[1].steps[2][1] = u"2,5"_qs; }, nothing,
         u"'2,5' is not a valid floating point value in row 3 of \"%1\""_qs.arg(
             path(u"Program/Zv00020.txt"_qs))},
        {"step time infinite", [](auto& s) { s[1].steps[0][1] = u"inf"_qs; }, nothing,
         u"'inf' is not a valid floating point value in row 1 of \"%1\""_qs.arg(
             path(u"Program/Zv00020.txt"_qs))},
        {"step time not a number", [](auto& s) { s[1].steps[1][1] = u"nan"_qs; }, nothing,
         u"'nan' is not a valid floating point value in row 2 of \"%1\""_qs.arg(
             path(u"Program/Zv00020.txt"_qs))},
        {"step time negative", [](auto& s) { s[1].steps[1][1] = u"-1.25"_qs; }, nothing,
         u"Negative step time '-1.25' in row 2 of \"%1\""_qs.arg(path(u"Program/Zv00020.txt"_qs))},
        {"number leaving the folder", [](auto& s) { s[2].number = u"../x"_qs; }, nothing,
         u"Invalid program number \"../x\" in row 3 of \"%1\""_qs.arg(library)},
        {"number twice", [](auto& s) { s[2].number = u"00010"_qs; }, nothing,
         u"Duplicate program number \"00010\" in rows 1 and 3 of \"%1\""_qs.arg(library)},
        {"no programs", [](auto& s) { s.clear(); }, nothing, u"No programs in \"%1\""_qs.arg(library)},
        {"step file to replace is a folder", none,
         [this] {
             // A folder under the step file's name makes the replace step fail after the source
             // checks have passed.
             QFile::remove(path(u"ZVdat/Zv00030.zvd"_qs));
             QDir().mkpath(path(u"ZVdat/Zv00030.zvd"_qs));
         },
         u"Cannot replace file \"%1\". Is a directory"_qs.arg(path(u"ZVdat/Zv00030.zvd"_qs))},
        {"data folder is a file", none,
         [this, folder] {
             // A plain file where the data folder belongs means the folder cannot be created.
             QDir(folder).removeRecursively();
             writeBytes(u"ZVdat"_qs, "not a folder");
         },
         u"Cannot create folder \"%1\". Not a directory"_qs.arg(folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset between cases; the QFile::remove clears a ZVdat file left by the "data folder is a
        // file" case, which removeRecursively does not.
        QDir(path(u"Program"_qs)).removeRecursively();
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        auto source = sampleSource();
        writeSource(source);
        // A good run first builds the old library that the failing run must leave alone.
        encrypt();

        // With the last step of program 00010 dropped, any partial write shows in the snapshot,
        // even when the error comes from a later program.
        source[0].steps.pop_back(); // a change the failed run must not write either
        c.damage(source);
        // Clearing Program first keeps step files written for the first run from lingering once
        // the damaged list is written.
        QDir(path(u"Program"_qs)).removeRecursively();
        writeSource(source);
        c.prepare();
        const auto before = snapshot(u"ZVdat"_qs);
        try {
            encrypt();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // Row numbers in the messages count from one: steps[2] is "row 3", and the duplicate
            // of source[0] placed at source[2] is "rows 1 and 3".
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
        EXPECT_EQ(snapshot(u"ZVdat"_qs), before);
        // No temporary file or folder is left beside the two folders.
        EXPECT_EQ(topEntries(), (QStringList{u"Program"_qs, u"ZVdat"_qs}));
    }
}

// A data folder already present as "ZVDat" is used as it is, and no second "ZVdat" is made.
TEST_F(Maintenance, DataFolderIsMadeAsZVdatOrTakenInAnyLetterCase)
{
    writeSource(sampleSource());
    QDir().mkpath(path(u"ZVDat"_qs));
    encrypt();
    EXPECT_EQ(topEntries(), (QStringList{u"Program"_qs, u"ZVDat"_qs}));
    EXPECT_EQ(snapshot(u"ZVDat"_qs).size(), 4u);
}

TEST_F(Maintenance, WithoutSourceLibraryTheGridAsItStandsIsWritten)
{
    writeSource(sampleSource());
    // With the source library file gone, the rows already in the grid are written instead, while
    // step files are still read from Program.
    QFile::remove(path(u"Program/AAZV5prog.txt"_qs));
    GridModel grid(u"NGrid1"_qs, ProgramRecord::columns());
    // Only the first four cells are given; the number "00020" picks the source step file.
    grid.addRow({u""_qs, u"00020"_qs, u"Kept"_qs, u"from the grid"_qs});
    GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
    LibraryMaintenance(paths, codec).run(grid, steps);
    // Both grids are left holding what was written.
    EXPECT_EQ(codec.DecryptCell(grid.cell(ProgramRecord::Time, 0)), u"10.0"_qs);
    // The step grid keeps the encrypted rows of the program written last; here its first frequency
    // is "1.5".
    EXPECT_EQ(codec.DecryptCell(steps.cell(FrequencyStep::Frequency, 0)), u"1.5"_qs);

    StartupStatus status;
    load(library, status);
    // Only the grid's single row is loaded back, with Freqs recomputed as "3".
    ASSERT_EQ(library.rowCount(), 1);
    EXPECT_EQ(library.cell(ProgramRecord::Name, 0), u"Kept"_qs);
    EXPECT_EQ(library.cell(ProgramRecord::Freqs, 0), u"3"_qs);
}
