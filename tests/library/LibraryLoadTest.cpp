#include "LibraryFixture.h"

#include "controls/ComboBoxModel.h"
#include "controls/FileError.h"
#include "library/LibraryError.h"
#include "library/LibraryLoad.h"
#include "library/LibraryMaintenance.h"
#include "library/ProgramSteps.h"

#include <random>

namespace {

class Load : public LibraryFixture {
protected:
    void SetUp() override
    {
        writeSource(sampleSource());
        GridModel lib(u"NGrid1"_qs, ProgramRecord::columns());
        GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
        LibraryMaintenance(paths, codec).run(lib, steps);
        stored = readBytes(u"ZVdat/AAZV5q.zvp"_qs);
    }

    // Runs the load; returns the text of the error it stopped with, empty when none.
    QString run()
    {
        try {
            LibraryLoad(paths, codec).run(library, numbers, names, status);
        } catch (const ECipherException& e) {
            return QString::fromUtf8(e.what());
        } catch (const EBase64Error& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // The stored library with the text of one cell replaced.
    QByteArray withCell(int row, int field, const QString& text)
    {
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
    library.addRow();
    QFile::remove(path(u"ZVdat/AAZV5q.zvp"_qs));
    EXPECT_EQ(run(), u""_qs);
    EXPECT_FALSE(status.programFunctional);
    EXPECT_EQ(status.startupError, LibraryLoad::MissingLibrary);
    EXPECT_EQ(library.rowCount(), 0);
    EXPECT_TRUE(numbers.items().isEmpty());

    writeBytes(u"ZVdat/AAZV5q.zvp"_qs, "\xFF\xFE");
    EXPECT_EQ(run(), u""_qs);
    EXPECT_TRUE(status.programFunctional);
    EXPECT_EQ(library.rowCount(), 0);
}

TEST_F(Load, ACellThatDoesNotDecryptStopsTheLoadAtItsRow)
{
    struct Case {
        const char* what;
        int field;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"empty cell", ProgramRecord::Time, u""_qs, u"Invalid file format"_qs},
        {"bad Base64", ProgramRecord::Name, u"rozaQDHRCuI-AAAAAAAAAA=="_qs, u"Invalid Base64 Character"_qs},
        {"plain text", ProgramRecord::Description, u"Just words"_qs, u"Invalid Base64 Character"_qs},
        {"too short", ProgramRecord::Freqs, u"AAAA"_qs, u"Invalid file format"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs, withCell(1, c.field, c.text));
        EXPECT_EQ(run(), c.message);
        EXPECT_EQ(numbers.items(), QStringList{u"00010"_qs});
        EXPECT_EQ(names.items(), QStringList{u"Headache, acute"_qs});
        EXPECT_EQ(library.cell(ProgramRecord::Time, 0), u"2.5"_qs);
        EXPECT_EQ(library.cell(c.field, 1), c.text);
        EXPECT_NE(library.cell(ProgramRecord::No, 2), u"00030"_qs); // later rows keep their stored text
        EXPECT_TRUE(status.programFunctional);
    }
}

TEST_F(Load, DamagedFilesNeverCrashAndStopWithTheCodecsError)
{
    // Cut anywhere: the rows before the cut load, the cut row (if any) stops with a codec
    // error, and the lists hold exactly the rows that loaded.
    for (qsizetype cut = 0; cut <= stored.size(); cut += 37) {
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs, stored.left(cut));
        const QString error = run();
        const auto loaded = numbers.items().size();
        EXPECT_TRUE(error.isEmpty() || error == u"Invalid file format"_qs ||
                    error == u"Invalid Base64 Character"_qs)
            << error.toStdString();
        EXPECT_EQ(loaded, error.isEmpty() ? library.rowCount() : library.rowCount() - 1) << cut;
        for (qsizetype r = 0; r < loaded; ++r)
            EXPECT_EQ(numbers.items().at(r), library.cell(ProgramRecord::No, static_cast<int>(r)));
    }

    // An odd byte count: the last byte is ignored.
    writeBytes(u"ZVdat/AAZV5q.zvp"_qs, stored + 'x');
    EXPECT_EQ(run(), u""_qs);
    EXPECT_EQ(numbers.items().size(), 3);

    std::mt19937 rng(1041);
    for (int i = 0; i < 20; ++i) {
        QByteArray noise(static_cast<qsizetype>(1 + rng() % 3000), Qt::Uninitialized);
        for (char& b : noise)
            b = static_cast<char>(rng());
        writeBytes(u"ZVdat/AAZV5q.zvp"_qs, noise);
        run(); // any error is the codec's; nothing else may escape
    }
}

TEST_F(Load, AWrongPassphraseLoadsOtherTextsOrStopsButNeverCrashes)
{
    CellCodec other(u"other"_qs, [] { return 0u; });
    QString error;
    try {
        LibraryLoad(paths, other).run(library, numbers, names, status);
    } catch (const ECipherException& e) {
        error = QString::fromUtf8(e.what());
    }
    EXPECT_NE(numbers.items().value(0), u"00010"_qs);
    EXPECT_TRUE(error.isEmpty() || error == u"Invalid file format"_qs);
}

TEST_F(Load, StepFileErrorsLeaveTheStepGridEmptyOrStopAtTheCell)
{
    GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
    ProgramSteps::loadDecrypted(paths, codec, u"00020"_qs, 1, steps);
    ASSERT_EQ(steps.rowCount(), 3);

    EXPECT_THROW(ProgramSteps::loadDecrypted(paths, codec, u"00040"_qs, 3, steps), EFileError);
    EXPECT_EQ(steps.rowCount(), 0);

    ProgramSteps::loadDecrypted(paths, codec, u"00020"_qs, 1, steps);
    EXPECT_THROW(ProgramSteps::loadDecrypted(paths, codec, u"..\\..\\x"_qs, 1, steps), ELibraryError);
    EXPECT_EQ(steps.rowCount(), 0);

    // A damaged cell in the second step: the first step decrypted, the rest as stored.
    GridModel file(u"file"_qs, FrequencyStep::listColumns());
    GridTextFormat::load(path(u"ZVdat/Zv00020.zvd"_qs), file);
    const QString thirdStored = file.cell(FrequencyStep::Frequency, 2);
    file.setCell(FrequencyStep::Beat, 1, file.cell(FrequencyStep::Beat, 1).chopped(2));
    GridTextFormat::save(path(u"ZVdat/Zv00020.zvd"_qs), file);
    EXPECT_THROW(ProgramSteps::loadDecrypted(paths, codec, u"00020"_qs, 1, steps), ECipherException);
    EXPECT_EQ(steps.cell(FrequencyStep::Frequency, 0), u"1.5"_qs);
    EXPECT_EQ(steps.cell(FrequencyStep::Frequency, 1), u"20"_qs);
    EXPECT_EQ(steps.cell(FrequencyStep::Frequency, 2), thirdStored);
}
