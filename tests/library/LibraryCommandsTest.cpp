#include "LibraryFixture.h"

#include "controls/FileError.h"
#include "library/LibraryCommands.h"
#include "library/LibraryError.h"
#include "library/SyntheticLibrary.h"

#include <QProcess>

#include <cstdio>

namespace {

class Commands : public LibraryFixture {
protected:
    // The cells of a plain grid text file.
    std::vector<QStringList> rows(const QString& relative, std::vector<GridColumn> columns)
    {
        GridModel grid(u"grid"_qs, std::move(columns));
        GridTextFormat::load(path(relative), grid);
        std::vector<QStringList> out;
        for (int r = 0; r < grid.rowCount(); ++r)
            out.push_back(grid.rowCells(r));
        return out;
    }
};

} // namespace

TEST_F(Commands, EncryptThenDecryptGivesBackASyntheticSource)
{
    SyntheticLibrary::write(dir.path(), 25, 4);
    LibraryCommands::encrypt(dir.path(), codec);
    LibraryCommands::decrypt(dir.path(), path(u"out"_qs), codec);

    const auto source = rows(u"Program/AAZV5prog.txt"_qs, ProgramRecord::columns());
    const auto decrypted = rows(u"out/AAZV5prog.txt"_qs, ProgramRecord::columns());
    ASSERT_EQ(source.size(), 25u);
    ASSERT_EQ(decrypted.size(), source.size());
    bool quoted = false, lineBreak = false;
    for (size_t r = 0; r < source.size(); ++r) {
        const QString no = source[r][ProgramRecord::No];
        EXPECT_EQ(no, SyntheticLibrary::number(static_cast<int>(r), 25));
        EXPECT_EQ(decrypted[r].mid(0, ProgramRecord::Time), source[r].mid(0, ProgramRecord::Time));
        quoted = quoted || source[r][ProgramRecord::Description].contains(u'"');
        lineBreak = lineBreak || source[r][ProgramRecord::Description].contains(u"\r\n"_qs);

        const auto steps = rows(u"Program/Zv"_qs + no + u".txt"_qs, FrequencyStep::listColumns());
        EXPECT_EQ(rows(u"out/Zv"_qs + no + u".txt"_qs, FrequencyStep::listColumns()), steps);
        double minutes = 0;
        for (const QStringList& s : steps)
            minutes += s[FrequencyStep::Time].toDouble();
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", minutes); // printf's rounding: 10.25 gives 10.2
        EXPECT_EQ(decrypted[r][ProgramRecord::Time], QString::fromLatin1(time));
        EXPECT_EQ(decrypted[r][ProgramRecord::Freqs], u"4"_qs);
    }
    EXPECT_TRUE(quoted && lineBreak); // the generator's texts exercise the file format

    EXPECT_EQ(LibraryCommands::list(dir.path(), codec).value(0),
              u"00010\t"_qs + source[0][ProgramRecord::Name] + u'\t' + decrypted[0][ProgramRecord::Time] +
                  u"\t4"_qs);
}

TEST_F(Commands, FailuresWriteNothing)
{
    // No library at all.
    EXPECT_THROW(LibraryCommands::encrypt(dir.path(), codec), EFileError);
    try {
        LibraryCommands::decrypt(dir.path(), path(u"out"_qs), codec);
        ADD_FAILURE();
    } catch (const ELibraryError& e) {
        EXPECT_STREQ(e.what(), "Your program failed to load : Error 1041");
    }
    EXPECT_TRUE(topEntries().isEmpty());

    // A step file missing at the last program: the decrypted files of the others stay aside.
    writeSource(sampleSource());
    LibraryCommands::encrypt(dir.path(), codec);
    QFile::remove(path(u"ZVdat/Zv00030.zvd"_qs));
    QDir().mkpath(path(u"out"_qs));
    writeBytes(u"out/Zv00010.txt"_qs, "old");
    EXPECT_THROW(LibraryCommands::decrypt(dir.path(), path(u"out"_qs), codec), EFileError);
    EXPECT_EQ(snapshot(u"out"_qs), (std::map<QString, QByteArray>{{u"Zv00010.txt"_qs, "old"}}));
    EXPECT_EQ(topEntries(), (QStringList{u"out"_qs, u"Program"_qs, u"ZVdat"_qs}));
}

TEST_F(Commands, ToolReportsErrorsWithStatusOneAndReadsThePassphraseSetting)
{
    const auto tool = [this](const QStringList& args, const QString& passphrase = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZELVORA_PASSPHRASE"_qs, passphrase);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZELVORA_LIBRARY_TOOL), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                          QString::fromUtf8(p.readAllStandardError()));
    };

    auto [code, out, err] = tool({u"list"_qs, dir.path()});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, u"Your program failed to load : Error 1041\n"_qs);

    writeSource(sampleSource());
    std::tie(code, out, err) = tool({u"encrypt"_qs, dir.path()}, u"Sesame 42"_qs);
    EXPECT_EQ(code, 0) << err.toStdString();
    std::tie(code, out, err) = tool({u"list"_qs, dir.path()}, u"Sesame 42"_qs);
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_EQ(out, u"00010\tHeadache, acute\t2.5\t2\n00020\tCafé €\t10.0\t3\n00030\tEmpty\t0.0\t0\n"_qs);

    // The default passphrase does not read that library.
    std::tie(code, out, err) = tool({u"list"_qs, dir.path()});
    EXPECT_FALSE(out.contains(u"Headache"_qs));

    std::tie(code, out, err) = tool({u"decrypt"_qs, dir.path()});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.startsWith(u"usage:"_qs));
}
