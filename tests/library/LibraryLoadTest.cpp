/*
 * Tests LibraryLoad, which reads the encrypted library file ZVdat/AAZV5q.zvp into a grid and the
 * number and name lists, and ProgramSteps, which decrypts one program's step file. SetUp encrypts
 * the sample source with LibraryMaintenance and keeps the stored bytes. Each test can then write a
 * damaged variant of them back and run the load again. The run helper catches the load's three
 * error types, returns the message, and checks that the number list matches the grid row for row.
 * Most tests require a bad row to stop the load there, with the rows before it kept.
 */
#include "LibraryFixture.h"

#include "controls/ComboBoxModel.h"
#include "library/LibraryError.h"
#include "library/LibraryLoad.h"
#include "library/LibraryMaintenance.h"
#include "library/ProgramFiles.h"
#include "library/ProgramSteps.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <random>

namespace {

// Every test starts from the encrypted sample library and runs the load into fixture members that
// are reused between runs.
class Load : public LibraryFixture {
protected:
    void SetUp() override
    {
        writeSource(sampleSource());
        GridModel lib(u"NGrid1"_qs, ProgramRecord::columns());
        GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
        // The two empty grids are working grids for the maintenance run, which writes the
        // encrypted files into ZVdat.
        LibraryMaintenance(paths, codec).run(lib, steps);
        // stored keeps the encrypted library bytes, from which the tests build their damaged
        // files.
        stored = readBytes(u"ZVdat/AAZV5q.zvp"_qs);
    }

    // Runs the load; returns the text of the error it stopped with, empty when none. Whatever
    // stops it, the grid and the lists hold the same rows.
    QString run(CellCodec& with)
    {
        QString error;
        try {
            // The grid, the lists and the status are members, so each run starts from the previous
            // run's state; the load must clear them itself.
            LibraryLoad(paths, with).run(library, numbers, names, status);
        } catch (const ECipherException& e) {
            error = QString::fromUtf8(e.what());
        } catch (const EBase64Error& e) {
            error = QString::fromUtf8(e.what());
        } catch (const ELibraryError& e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(numbers.items().size(), library.rowCount());
        for (int r = 0; r < library.rowCount(); ++r)
            EXPECT_EQ(numbers.items().at(r), library.cell(ProgramRecord::No, r));
        return error;
    }
    QString run() { return run(codec); }

    // " in row <row> of "<the library file>"".
    QString at(int row) const
    {
        return u" in row %1 of \"%2\""_qs.arg(row).arg(path(u"ZVdat/AAZV5q.zvp"_qs));
    }

    // The stored library with the text of one cell replaced.
    QByteArray withCell(int row, int field, const QString& text)
    {
        // The stored file is parsed as grid text, one cell is replaced, and the grid is serialised
        // again; all other cells stay encrypted as stored.
        GridModel grid(u"stored"_qs, ProgramRecord::columns());
        GridTextFormat::parse(GridTextFormat::decode(stored), grid);
        grid.setCell(field, row, text);
        return GridTextFormat::serialize(grid);
    }

    QByteArray stored;
    GridModel library{u"NGrid1"_qs, ProgramRecord::columns()};
    ComboBoxModel numbers, names;
    StartupStatus status;
};

} // namespace

TEST_F(Load, FillsGridAndBothListsInFileOrder)
{
    status.fail(1011); // the load starts from a functional status
    EXPECT_EQ(run(), u""_qs);
    EXPECT_TRUE(status.programFunctional);
    EXPECT_EQ(numbers.items(), (QStringList{u"00010"_qs, u"00020"_qs, u"00030"_qs}));
    EXPECT_EQ(names.items(), (QStringList{u"Headache, acute"_qs, u"Café €"_qs, u"Empty"_qs}));
    EXPECT_EQ(library.cell(ProgramRecord::Description, 0), u"Say \"ah\"\r\nthen rest"_qs);
}

TEST_F(Load, MissingLibraryIsError1041AndEmptyLibraryNoError)
{
    // A stale row must be cleared even when the library file is missing.
    library.addRow();
    QFile::remove(path(u"ZVdat/AAZV5q.zvp"_qs));
    EXPECT_EQ(run(), u""_qs);
    EXPECT_FALSE(status.programFunctional);
    EXPECT_EQ(status.startupError, LibraryLoad::MissingLibrary);
    EXPECT_EQ(library.rowCount(), 0);
    EXPECT_TRUE(numbers.items().isEmpty());

    // A file holding only the byte-order mark is an empty library: there is no error, and the
    // program stays functional.
    writeBytes(u"ZVdat/AAZV5q.zvp"_qs, "\xFF\xFE");
    EXPECT_EQ(run(), u""_qs);
    EXPECT_TRUE(status.programFunctional);
    EXPECT_EQ(library.rowCount(), 0);
}

TEST_F(Load, ARowThatDoesNotDecryptToARecordStopsTheLoadAtItNamingFileAndRow)
{
    const QString suspect = u": wrong passphrase or damaged file"_qs;
    struct Case {
        const char* what;
        int field;
        QString text; // stored; encrypted first when `encrypt`
        bool encrypt;
        QString message;
    };
    // Cells stored without encryption test the cell format, such as empty, not Base64 or too
    // short; encrypted ones test the checks on the decrypted value.
    const Case cases[] = {
        {"empty cell", ProgramRecord::Time, u""_qs, false,
         u"Invalid file format"_qs + at(2) + u" (Time)"_qs + suspect},
        {"bad Base64", ProgramRecord::Name, u"rozaQDHRCuI-AAAAAAAAAA=="_qs, false,
         u"Invalid Base64 Character"_qs + at(2) + u" (Name)"_qs + suspect},
        {"plain text", ProgramRecord::Description, u"Just words"_qs, false,
         u"Invalid Base64 Character"_qs + at(2) + u" (Description)"_qs + suspect},
        {"too short", ProgramRecord::Freqs, u"AAAA"_qs, false,
         u"Invalid file format"_qs + at(2) + u" (Freqs)"_qs + suspect},
        {"number of four digits", ProgramRecord::No, u"0020"_qs, true,
         u"Invalid program number"_qs + at(2) + suspect},
        {"number with a letter", ProgramRecord::No, u"0002O"_qs, true,
         u"Invalid program number"_qs + at(2) + suspect},
        {"number twice", ProgramRecord::No, u"00010"_qs, true,
         u"Duplicate program number \"00010\" (also in row 1)"_qs + at(2) + suspect},
        {"Time no number", ProgramRecord::Time, u"2,5"_qs, true, u"Invalid Time"_qs + at(2) + suspect},
        {"Time negative", ProgramRecord::Time, u"-1.0"_qs, true, u"Invalid Time"_qs + at(2) + suspect},
        {"Time infinite", ProgramRecord::Time, u"inf"_qs, true, u"Invalid Time"_qs + at(2) + suspect},
        {"Freqs no count", ProgramRecord::Freqs, u"3.5"_qs, true, u"Invalid Freqs"_qs + at(2) + suspect},
        {"Freqs empty", ProgramRecord::Freqs, u""_qs, true, u"Invalid Freqs"_qs + at(2) + suspect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Row index 1 is the file's row 2, which the messages name.
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs,
                   withCell(1, c.field, c.encrypt ? codec.EncryptCell(c.text) : c.text));
        EXPECT_EQ(run(), c.message);
        // In every case row 1 stays loaded with its Time, and the program stays functional.
        EXPECT_EQ(numbers.items(), QStringList{u"00010"_qs});
        EXPECT_EQ(names.items(), QStringList{u"Headache, acute"_qs});
        ASSERT_EQ(library.rowCount(), 1); // no row that did not load is shown
        EXPECT_EQ(library.cell(ProgramRecord::Time, 0), u"2.5"_qs);
        EXPECT_TRUE(status.programFunctional);
    }
}

TEST_F(Load, ARowWithoutTheFieldsOfARecordStopsTheLoadThere)
{
    const QString text = GridTextFormat::decode(stored);
    // secondRow and thirdRow are the character offsets just after the first and second line ends.
    const qsizetype secondRow = text.indexOf(u'\n') + 1;
    const qsizetype thirdRow = text.indexOf(u'\n', secondRow) + 1;
    const QString second = text.mid(secondRow, thirdRow - secondRow);
    const struct {
        const char* what;
        QString content;
        int fields;
    } cases[] = {
        {"field missing", text.left(secondRow) + second.mid(second.indexOf(u',') + 1) + text.mid(thirdRow),
         65},
        {"field added", text.left(secondRow) + u"x,"_qs + text.mid(secondRow), 67},
        {"rows joined", text.left(thirdRow - 2) + text.mid(thirdRow), 131},
        {"row cut", text.left(thirdRow - 40), 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes("\xFF\xFE", 2);
        // The file is written as the FF FE mark followed by the text's UTF-16 code units, leaving
        // out the text's first code unit.
        bytes.append(reinterpret_cast<const char*>(c.content.utf16() + 1), (c.content.size() - 1) * 2);
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs, bytes);
        EXPECT_EQ(run(), u"Invalid file format"_qs + at(2) + u": %1 fields instead of 66"_qs.arg(c.fields));
        EXPECT_EQ(numbers.items(), QStringList{u"00010"_qs});
    }
}

TEST_F(Load, FlippedBitsInNumberTimeFreqsOrSeparatorsNeverPassAsAnotherRecord)
{
    // Every single-bit flip of the stored No, Time and Freqs cells of row 2: refused at row 2
    // when the cell no longer decrypts to a plausible value, otherwise shown as what it now
    // decrypts to. The codec has no check of its own, so a digit that turns into another
    // digit cannot be noticed; everything else must be.
    int refused = 0, flips = 0;
    for (const int field : {ProgramRecord::No, ProgramRecord::Time, ProgramRecord::Freqs}) {
        GridModel grid(u"stored"_qs, ProgramRecord::columns());
        GridTextFormat::parse(GridTextFormat::decode(stored), grid);
        // The Base64 cell is decoded to bytes, flipped one bit at a time and encoded again, so
        // every flip reaches the codec instead of failing as bad Base64.
        const QByteArray cipher = QByteArray::fromBase64(grid.cell(field, 1).toLatin1());
        for (qsizetype bit = 0; bit < cipher.size() * 8; ++bit) {
            QByteArray flipped = cipher;
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
            const QString cell = QString::fromLatin1(flipped.toBase64());
            writeBytes(u"ZVdat/AAZV5q.zvp"_qs, withCell(1, field, cell));
            QString plain;
            bool plausible = true;
            try {
                plain = codec.DecryptCell(cell);
            } catch (const ECipherException&) {
                plausible = false;
            }
            if (field == ProgramRecord::No)
                plausible = plausible && ProgramFiles::isNumber(plain) && plain != u"00010"_qs; // row 1's
            else if (field == ProgramRecord::Time)
                plausible = plausible && Numbers::toDouble(plain).value_or(-1) >= 0;
            else
                plausible = plausible && Numbers::toInt(plain).value_or(-1) >= 0;
            const QString error = run();
            ++flips;
            // A duplicate of row 3's number is refused only when row 3 is reached.
            if (plausible && plain == u"00030"_qs) { // row 3's number: refused there
                EXPECT_TRUE(error.contains(at(3))) << error.toStdString();
            } else if (plausible) {
                EXPECT_EQ(error.toStdString(), "") << bit;
                EXPECT_EQ(library.cell(field, 1), plain);
            } else {
                ++refused;
                EXPECT_TRUE(error.contains(at(2))) << bit << error.toStdString();
                EXPECT_EQ(library.rowCount(), 1);
            }
        }
    }
    EXPECT_GT(refused, flips / 3); // the rest change only a digit, or bytes after the text

    // A flipped bit in a separator or a line end of row 2.
    const qsizetype secondRow =
        GridTextFormat::decode(stored).indexOf(u'\n') * 2 + 4; // bytes, after the mark
    const qsizetype thirdRow = GridTextFormat::decode(stored).indexOf(u'\n', secondRow / 2) * 2 + 4;
    // The range starts two characters early, so the line end before row 2 is flipped too, and the
    // error may then name row 1.
    for (qsizetype i = secondRow - 4; i < thirdRow; i += 2) {
        const char ch = stored[i];
        if (ch != ',' && ch != '\r' && ch != '\n')
            continue;
        QByteArray damaged = stored;
        // XOR with 1 turns each comma, CR or LF byte into a different character.
        damaged[i] = static_cast<char>(ch ^ 1);
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs, damaged);
        const QString error = run();
        EXPECT_TRUE(error.contains(at(1)) || error.contains(at(2))) << i << error.toStdString();
        EXPECT_LE(library.rowCount(), 1);
    }
}

TEST_F(Load, EveryWrongPassphraseIsRefusedAtTheFirstRowWithoutShowingALibrary)
{
    const QString passphrases[] = {
        u""_qs,          u"kt580917"_qs,  u"KT580918"_qs,    u"KT58091"_qs, u"KT5809177"_qs,
        u"KT580917 "_qs, u"Sesame 42"_qs, u"Passwort ä€"_qs, u"0"_qs,       u"KT168260WB435585MD952397"_qs};
    int others = 0;
    for (int extra = 0; extra < 300; ++extra) {
        const QString passphrase = extra < 10 ? passphrases[extra] : u"guess %1"_qs.arg(extra);
        SCOPED_TRACE(passphrase.toStdString());
        CellCodec wrong(passphrase, [] { return 0u; });
        const QString error = run(wrong);
        // The first row must fail either while decrypting its No cell or, when that yields a text,
        // in the number check.
        EXPECT_TRUE(error.endsWith(at(1) + u" (No): wrong passphrase or damaged file"_qs) ||
                    error == u"Invalid program number"_qs + at(1) + u": wrong passphrase or damaged file"_qs)
            << error.toStdString();
        others += error.startsWith(u"Invalid program number"_qs);
        EXPECT_EQ(library.rowCount(), 0);
        EXPECT_TRUE(names.items().isEmpty());
        EXPECT_TRUE(status.programFunctional);
    }
    EXPECT_GT(others, 0); // keys whose count byte comes out right are caught by the number
}

TEST_F(Load, DamagedFilesNeverCrashAndStopAtTheDamagedRow)
{
    // Cut anywhere: the rows before the cut load, the cut row (if any) stops the load with an
    // error naming it, and the grid and the lists hold exactly the rows that loaded.
    for (qsizetype cut = 0; cut <= stored.size(); cut += 37) {
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs, stored.left(cut));
        const QString error = run();
        // Each cut's error must name the row just after the last row that loaded.
        EXPECT_TRUE(error.isEmpty() || error.contains(at(library.rowCount() + 1))) << error.toStdString();
    }

    // An odd byte count: the last byte is ignored.
    writeBytes(u"ZVdat/AAZV5q.zvp"_qs, stored + 'x');
    EXPECT_EQ(run(), u""_qs);
    EXPECT_EQ(numbers.items().size(), 3);

    // A fixed seed makes the noise files the same on every run.
    std::mt19937 rng(1041);
    for (int i = 0; i < 20; ++i) {
        QByteArray noise(static_cast<qsizetype>(1 + rng() % 3000), Qt::Uninitialized);
        for (char& b : noise)
            b = static_cast<char>(rng());
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs, noise);
        run(); // any error is the codec's; nothing else may escape
    }
}

TEST_F(Load, StepFileErrorsLeaveTheStepGridEmptyOrStopAtTheCell)
{
    GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
    // Program 00020 has three steps, so this load succeeds with three rows.
    ProgramSteps::loadDecrypted(paths, codec, u"00020"_qs, 1, steps);
    ASSERT_EQ(steps.rowCount(), 3);

    // A missing step file throws EFileError and leaves the step grid empty, clearing the three
    // steps loaded before.
    EXPECT_THROW(ProgramSteps::loadDecrypted(paths, codec, u"00040"_qs, 3, steps), EFileError);
    EXPECT_EQ(steps.rowCount(), 0);

    ProgramSteps::loadDecrypted(paths, codec, u"00020"_qs, 1, steps);
    // A number that is no program number throws ELibraryError and also leaves the grid empty.
    EXPECT_THROW(ProgramSteps::loadDecrypted(paths, codec, u"..\\..\\x"_qs, 1, steps), ELibraryError);
    EXPECT_EQ(steps.rowCount(), 0);

    // A damaged cell in the second step: the first step decrypted, the rest as stored.
    GridModel file(u"file"_qs, FrequencyStep::listColumns());
    GridTextFormat::load(path(u"ZVdat/Zv00020.zvd"_qs), file);
    const QString thirdStored = file.cell(FrequencyStep::Frequency, 2);
    // Cutting two characters off the stored Beat cell of step 2 makes that cell fail to decrypt.
    file.setCell(FrequencyStep::Beat, 1, file.cell(FrequencyStep::Beat, 1).chopped(2));
    GridTextFormat::save(path(u"ZVdat/Zv00020.zvd"_qs), file);
    try {
        ProgramSteps::loadDecrypted(paths, codec, u"00020"_qs, 1, steps);
        ADD_FAILURE();
    } catch (const ECipherException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  u"Invalid file format in row 2 of \"%1\" (%2)"_qs.arg(
                      path(u"ZVdat/Zv00020.zvd"_qs), steps.column(FrequencyStep::Beat).header));
    }
    EXPECT_EQ(steps.cell(FrequencyStep::Frequency, 0), u"1.5"_qs);
    EXPECT_EQ(steps.cell(FrequencyStep::Frequency, 1), u"20"_qs);
    EXPECT_EQ(steps.cell(FrequencyStep::Frequency, 2), thirdStored);
}
