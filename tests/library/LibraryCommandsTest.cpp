/*
 * Tests the library commands, both called directly and through the command-line tool built from
 * them, on a temporary runtime folder set up by LibraryFixture. Direct calls use the fixture's
 * codec. Tool runs start a child process and pass a passphrase and a stop-after-file-steps count
 * through its environment. The stop-count tests copy a prepared folder for each count and let the
 * tool be killed after that many file steps. They then load what was left the way the program does
 * and require either the complete old library or the complete new one. Results are compared as
 * rows of cells read back through GridTextFormat, or as maps of file names to bytes.
 */
#include "LibraryFixture.h"

#include "library/LibraryCommands.h"
#include "library/LibraryError.h"
#include "library/SyntheticLibrary.h"
#include "platform/FileError.h"

#include "controls/ComboBoxModel.h"
#include "library/LibraryLoad.h"
#include "library/ProgramSteps.h"
#include "library/StagedFolder.h"
#include "platform/Numbers.h"

#include <QProcess>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Adds to LibraryFixture a reader that turns a plain grid text file into rows of cells, so source
// and decrypted files can be compared cell by cell with EXPECT_EQ.
class Commands : public LibraryFixture {
protected:
    // The cells of a plain grid text file.
    std::vector<QStringList> rows(const QString& relative, std::vector<GridColumn> columns)
    {
        GridModel grid(u"grid"_qs, std::move(columns));
        GridTextFormat::load(path(relative), grid);
        std::vector<QStringList> out;
        // Each row is copied out as a QStringList, so callers can index it with the record's
        // column constants.
        for (int r = 0; r < grid.rowCount(); ++r)
            out.push_back(grid.rowCells(r));
        return out;
    }
};

} // namespace

TEST_F(Commands, EncryptThenDecryptGivesBackASyntheticSource)
{
    // Writes 25 programs of 4 steps each; the same 25 is passed to SyntheticLibrary::number below
    // to predict each row's No.
    SyntheticLibrary::write(dir.path(), 25, 4);
    // Encrypt reads the plain Program folder and writes the encrypted files beside it, and decrypt
    // turns those back into plain files under out.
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
        // Only the columns before Time are compared with the source; the decrypted Time and Freqs
        // are checked against the step files below instead.
        EXPECT_EQ(decrypted[r].mid(0, ProgramRecord::Time), source[r].mid(0, ProgramRecord::Time));
        quoted = quoted || source[r][ProgramRecord::Description].contains(u'"');
        lineBreak = lineBreak || source[r][ProgramRecord::Description].contains(u"\r\n"_qs);

        const auto steps = rows(u"Program/Zv"_qs + no + u".txt"_qs, FrequencyStep::listColumns());
        EXPECT_EQ(rows(u"out/Zv"_qs + no + u".txt"_qs, FrequencyStep::listColumns()), steps);
        // The expected Time is the sum of the step times, e.g. four steps of 2.5 minutes give
        // 10.0.
        double minutes = 0;
        for (const QStringList& s : steps)
            minutes += s[FrequencyStep::Time].toDouble();
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", minutes); // printf's rounding: 10.25 gives 10.2
        EXPECT_EQ(decrypted[r][ProgramRecord::Time], QString::fromLatin1(time));
        EXPECT_EQ(decrypted[r][ProgramRecord::Freqs], u"4"_qs);
    }
    EXPECT_TRUE(quoted && lineBreak); // the generator's texts exercise the file format

    // list gives one tab-separated line per program: No, Name, the decrypted Time and the step
    // count.
    EXPECT_EQ(LibraryCommands::list(dir.path(), codec).value(0),
              u"00010\t"_qs + source[0][ProgramRecord::Name] + u'\t' + decrypted[0][ProgramRecord::Time] +
                  u"\t4"_qs);
}

TEST_F(Commands, FailuresWriteNothing)
{
    // No library at all.
    EXPECT_THROW(LibraryCommands::encrypt(dir.path(), codec), EFileError);
    // With no encrypted library, decrypt fails while loading it, and its message names the library
    // path it tried to open.
    try {
        LibraryCommands::decrypt(dir.path(), path(u"out"_qs), codec);
        ADD_FAILURE();
    } catch (const ELibraryError& e) {
        EXPECT_EQ(
            QString::fromUtf8(e.what()),
            u"Your program failed to load : Error 1041. Cannot open file \"%1\". No such file or directory"_qs
                .arg(path(u"ZVDat/AAZV5q.zvp"_qs)));
    }
    // Neither failing call may leave a folder or file behind in the runtime folder.
    EXPECT_TRUE(topEntries().isEmpty());

    // A step file missing at the last program: the decrypted files of the others stay aside.
    writeSource(sampleSource());
    LibraryCommands::encrypt(dir.path(), codec);
    // Removing the last program's step file makes decrypt fail only after the earlier programs
    // have been processed.
    QFile::remove(path(u"ZVdat/Zv00030.zvd"_qs));
    QDir().mkpath(path(u"out"_qs));
    // A file already in out must keep its old bytes after the failed decrypt.
    writeBytes(u"out/Zv00010.txt"_qs, "old");
    EXPECT_THROW(LibraryCommands::decrypt(dir.path(), path(u"out"_qs), codec), EFileError);
    EXPECT_EQ(snapshot(u"out"_qs), (std::map<QString, QByteArray>{{u"Zv00010.txt"_qs, "old"}}));
    // No staging folder may be left next to out, Program and ZVdat.
    EXPECT_EQ(topEntries(), (QStringList{u"out"_qs, u"Program"_qs, u"ZVdat"_qs}));
}

TEST_F(Commands, ToolReportsErrorsWithStatusOneAndReadsThePassphraseSetting)
{
    // Runs the tool as a child process with the given passphrase in its environment, waits up to
    // 60 s, and returns exit code, standard output and standard error.
    const auto tool = [this](const QStringList& args, const QString& passphrase = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable is always set, even to an empty text, so a value inherited from the test's
        // own environment never reaches the tool.
        env.insert(u"ZELVORA_PASSPHRASE"_qs, passphrase);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZELVORA_LIBRARY_TOOL), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::tuple(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                          QString::fromUtf8(p.readAllStandardError()));
    };

    // With no library yet, list must exit with status 1 and print the load error on standard
    // error.
    auto [code, out, err] = tool({u"list"_qs, dir.path()});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.startsWith(u"Your program failed to load : Error 1041. Cannot open file"_qs));

    writeSource(sampleSource());
    // Encrypting and listing with the same non-default passphrase must both succeed.
    std::tie(code, out, err) = tool({u"encrypt"_qs, dir.path()}, u"Sesame 42"_qs);
    EXPECT_EQ(code, 0) << err.toStdString();
    std::tie(code, out, err) = tool({u"list"_qs, dir.path()}, u"Sesame 42"_qs);
    EXPECT_EQ(code, 0) << err.toStdString();
    // The times follow from the sample's steps: 1.25 + 1.25 = 2.5, 3 + 4.5 + 2.5 = 10.0, and 0.0
    // for the program without steps.
    EXPECT_EQ(out, u"00010\tHeadache, acute\t2.5\t2\n00020\tCafé €\t10.0\t3\n00030\tEmpty\t0.0\t0\n"_qs);

    // The default passphrase does not read that library.
    std::tie(code, out, err) = tool({u"list"_qs, dir.path()});
    // Only the missing name is checked here, not the exit status.
    EXPECT_FALSE(out.contains(u"Headache"_qs));

    // decrypt given only the runtime folder, with no output folder, is a usage error.
    std::tie(code, out, err) = tool({u"decrypt"_qs, dir.path()});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.startsWith(u"usage:"_qs));
}

namespace {

// Copies a folder tree (files and folders) into another.
void copyTree(const QString& from, const QString& to)
{
    // Recurses into subfolders; Hidden is included so entries whose names start with a dot are
    // copied too.
    QDir().mkpath(to);
    for (const QFileInfo& e :
         QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (e.isDir())
            copyTree(e.filePath(), to + u'/' + e.fileName());
        else
            QFile::copy(e.filePath(), to + u'/' + e.fileName());
    }
}

// Maps each plain file directly in the folder, not in subfolders, to its bytes. A file that cannot
// be opened maps to empty bytes, and a missing folder gives an empty map.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo& e : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(e.filePath());
        files[e.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return files;
}

// Outcome of one tool run; the tests take killed, a crash exit, as the run having been stopped by
// its step limit.
struct ToolRun {
    bool killed = false;
    int code = 0;
    QString out, err;
};

// The library tool with ZELVORA_STOP_AFTER_FILE_STEPS=stopAfter (0: none) and a passphrase.
ToolRun tool(const QStringList& args, int stopAfter = 0, const QString& passphrase = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // 0 is passed explicitly rather than left unset, so a limit set in the test's own environment
    // never reaches the child.
    env.insert(u"ZELVORA_STOP_AFTER_FILE_STEPS"_qs, QString::number(stopAfter));
    env.insert(u"ZELVORA_PASSPHRASE"_qs, passphrase);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZELVORA_LIBRARY_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    // Qt defines exitCode only for a normal exit, so callers look at killed first.
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The library of a runtime folder as the program loads it, in the tool's list form, after
// checking every program's step file against its Time and Freqs.
QStringList loadedLibrary(const QString& root)
{
    const DataPaths paths(root);
    CellCodec codec;
    GridModel library(u"NGrid1"_qs, ProgramRecord::columns());
    GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
    ComboBoxModel numbers, names;
    StartupStatus status;
    QStringList lines;
    try {
        // The load fills the grid and both lists. Each row's step file is then decrypted into the
        // one steps grid, which is reused for every program.
        LibraryLoad(paths, codec).run(library, numbers, names, status);
        for (int r = 0; r < library.rowCount(); ++r) {
            const QString no = library.cell(ProgramRecord::No, r);
            ProgramSteps::loadDecrypted(paths, codec, no, r, steps);
            double minutes = 0;
            for (int s = 0; s < steps.rowCount(); ++s)
                minutes += steps.cell(FrequencyStep::Time, s).toDouble();
            // Freqs must equal the step count, and Time the steps' sum with one decimal, e.g. 3 +
            // 4.5 + 2.5 gives 10.0.
            EXPECT_EQ(library.cell(ProgramRecord::Freqs, r), QString::number(steps.rowCount()))
                << no.toStdString();
            EXPECT_EQ(library.cell(ProgramRecord::Time, r), Numbers::fixed(minutes, 1)) << no.toStdString();
            lines.append(QStringList{no, library.cell(ProgramRecord::Name, r),
                                     library.cell(ProgramRecord::Time, r),
                                     library.cell(ProgramRecord::Freqs, r)}
                             .join(u'\t'));
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    // The status must report a functional program; the load tests show that it reports a missing
    // library as not functional.
    EXPECT_TRUE(status.programFunctional);
    return lines;
}

} // namespace

TEST_F(Commands, AnEncryptKilledAfterAnyFileStepLeavesTheOldOrTheNewLibraryWhole)
{
    writeSource(sampleSource());
    LibraryCommands::encrypt(dir.path(), codec);
    const QStringList before = loadedLibrary(dir.path());
    ASSERT_EQ(before.size(), 3);

    // The changed source renames program 00010, drops a step of 00020 and adds 00040 with one
    // step. The new library therefore has four rows and differs from the old one in a name, a Time
    // and a Freqs.
    auto changed = sampleSource();
    changed[0].name = u"Headache, renamed"_qs;
    changed[1].steps.pop_back();
    changed.push_back({u"00040"_qs, u"New"_qs, u""_qs, {}, {changed[1].steps[0]}});
    writeSource(changed);
    // base holds the old encrypted library plus the changed source, and every run starts from a
    // fresh copy of it.
    QTemporaryDir base;
    copyTree(dir.path(), base.path());

    QStringList after;
    int stopAfter = 1;
    bool finished = false, sawOld = false;
    // stopAfter grows until a run finishes without being killed; 200 bounds the loop if none ever
    // does.
    for (; !finished && stopAfter < 200; ++stopAfter) {
        SCOPED_TRACE(stopAfter);
        QTemporaryDir run, copy;
        copyTree(base.path(), run.path());
        const ToolRun encrypt = tool({u"encrypt"_qs, run.path()}, stopAfter);
        finished = !encrypt.killed;
        // A run that was not killed must have finished with status 0.
        EXPECT_TRUE(encrypt.killed || encrypt.code == 0) << encrypt.err.toStdString();

        // The program's load, on a copy of what the killed run left.
        copyTree(run.path(), copy.path());
        // Loading a copy keeps the program's load from altering what the killed run left, which
        // the tool's own list is then run on.
        const QStringList program = loadedLibrary(copy.path());
        // Anything but the old list must have four rows, and it has already passed loadedLibrary's
        // step-file checks.
        EXPECT_TRUE(program == before || program.size() == 4) << program.join(u'\n').toStdString();
        if (finished)
            after = program;
        sawOld = sawOld || program == before;

        // The tool, stopped once more in the middle of its own completion of the commit.
        tool({u"list"_qs, run.path()}, 1);
        const ToolRun list = tool({u"list"_qs, run.path()});
        EXPECT_EQ(list.code, 0) << list.err.toStdString();
        // The completed list must match what the program loaded from the unfinished folder, and no
        // staging folder may remain.
        EXPECT_EQ(list.out, program.join(u'\n') + u'\n');
        EXPECT_EQ(QDir(run.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{u"Program"_qs, u"ZVdat"_qs}));
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(sawOld);
    EXPECT_GT(stopAfter, 12); // the commit has that many steps to cut
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[0], u"00010\tHeadache, renamed\t2.5\t2"_qs);
}

TEST_F(Commands, ADecryptKilledAfterAnyFileStepLeavesTheOldOrTheNewOutputWhole)
{
    writeSource(sampleSource());
    LibraryCommands::encrypt(dir.path(), codec);
    // before is the decrypted sample. The changed source renames program 00030 and gives it
    // program 00020's three steps.
    LibraryCommands::decrypt(dir.path(), path(u"out"_qs), codec);
    const auto before = filesOf(path(u"out"_qs));
    auto changed = sampleSource();
    changed[2].name = u"Changed"_qs;
    changed[2].steps = changed[1].steps;
    writeSource(changed);
    LibraryCommands::encrypt(dir.path(), codec);
    QTemporaryDir base;
    copyTree(dir.path(), base.path());

    bool finished = false;
    std::map<QString, QByteArray> after;
    for (int stopAfter = 1; !finished && stopAfter < 100; ++stopAfter) {
        SCOPED_TRACE(stopAfter);
        QTemporaryDir run;
        copyTree(base.path(), run.path());
        finished = !tool({u"decrypt"_qs, run.path(), run.filePath(u"out"_qs)}, stopAfter).killed;
        StagedFolder::finishUnfinished(run.filePath(u"out"_qs)); // what the next decrypt does first
        const auto out = filesOf(run.filePath(u"out"_qs));
        if (finished)
            after = out;
        // Both outputs hold four files, the library text and three step files, so the check below
        // tells the new output apart.
        EXPECT_TRUE(out == before || out.size() == 4);
        if (out != before) {
            // The output text is UTF-16 little-endian, so the new name is matched as its letters
            // each followed by a zero byte.
            EXPECT_TRUE(out.at(u"AAZV5prog.txt"_qs).contains(QByteArray("C\0h\0a\0n\0g\0e\0d\0", 14)));
        }
        EXPECT_EQ(QDir(run.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{u"out"_qs, u"Program"_qs, u"ZVdat"_qs}));
    }
    EXPECT_TRUE(finished);
    EXPECT_NE(after, before);
}

TEST_F(Commands, LeftoverStagingFoldersAreRemovedButNotThoseOfALiveRun)
{
    writeSource(sampleSource());
    LibraryCommands::encrypt(dir.path(), codec);
    // A staging folder that no process holds a lock on, as a killed run leaves it.
    QDir().mkpath(path(u"ZVdat.new-Ab1234"_qs));
    writeBytes(u"ZVdat.new-Ab1234/Zv00010.zvd"_qs, "half written");
    QDir().mkpath(path(u"ZVdat.new-live00"_qs));
    // An exclusive flock on the second folder marks it as belonging to a run that is still going.
    const int live =
        ::open(QFile::encodeName(path(u"ZVdat.new-live00"_qs)).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    // The first list removes the unlocked leftover but keeps the locked one; once the lock is
    // closed, the next list removes it too.
    EXPECT_EQ(tool({u"list"_qs, dir.path()}).code, 0);
    EXPECT_EQ(topEntries(), (QStringList{u"Program"_qs, u"ZVdat"_qs, u"ZVdat.new-live00"_qs}));
    ::close(live);
    EXPECT_EQ(tool({u"list"_qs, dir.path()}).code, 0);
    EXPECT_EQ(topEntries(), (QStringList{u"Program"_qs, u"ZVdat"_qs}));
}

TEST_F(Commands, AWrongPassphraseOrADamagedLibraryFailsTheToolWithTheFileAndNothingListed)
{
    writeSource(sampleSource());
    LibraryCommands::encrypt(dir.path(), codec);
    const QString library = path(u"ZVdat/AAZV5q.zvp"_qs);
    // Each wrong passphrase must fail at row 1 of the library file with status 1 and nothing
    // printed on standard output.
    for (const QString& passphrase : {u"kt580917"_qs, u"KT580918"_qs, u"Sesame"_qs, u"KT580917 "_qs}) {
        const ToolRun list = tool({u"list"_qs, dir.path()}, 0, passphrase);
        EXPECT_EQ(list.code, 1);
        EXPECT_EQ(list.out, u""_qs);
        EXPECT_TRUE(list.err.contains(u"in row 1 of \"%1\""_qs.arg(library))) << list.err.toStdString();
        EXPECT_TRUE(list.err.endsWith(u": wrong passphrase or damaged file\n"_qs)) << list.err.toStdString();
    }

    // A library of nothing but 2 million blank lines (8 MB) is refused before it takes
    // memory for its rows: the tool's peak stays below 20 times the file's size.
    QByteArray blank("\xFF\xFE", 2);
    // 2 << 20 = 2097152 CR LF pairs of 4 bytes each, plus the 2-byte mark, make the 8388610 bytes
    // named in the message.
    blank.append(QByteArray("\r\0\n\0", 4).repeated(2 << 20));
    writeBytes(u"ZVdat/AAZV5q.zvp"_qs, blank);
    const ToolRun list = tool({u"list"_qs, dir.path()});
    EXPECT_EQ(list.code, 1);
    EXPECT_EQ(
        list.err,
        u"Cannot read file \"%1\". Too many rows for the file's size (2097152 lines in 8388610 bytes)\n"_qs
            .arg(library));
    // RUSAGE_CHILDREN gives the largest resident peak of any waited-for child so far, and Linux
    // reports ru_maxrss in kilobytes, hence the 1024.
    struct rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(qint64(usage.ru_maxrss) * 1024, 20 * blank.size());
}
