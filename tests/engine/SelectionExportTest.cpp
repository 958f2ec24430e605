// zelvora-export given a selection file: the programs come from the library of --data and
// play in the order "Load Selected" gives them.
#include "WavAnalysis.h"
#include "library/LibraryFixture.h"
#include "library/LibraryMaintenance.h"

#include <QProcess>

namespace {

QStringList tone(const QString& freq, const QString& minutes)
{
    return {freq,    minutes, u"0"_qs, u"0"_qs,     u"0"_qs,   u"0"_qs,
            u"0"_qs, u"0"_qs, u"0"_qs, u"False"_qs, u"True"_qs};
}

class SelectionExport : public LibraryFixture {
protected:
    void SetUp() override
    {
        writeSource(
            {{u"00010"_qs, u"Low"_qs, u""_qs, {}, {tone(u"2000"_qs, u"0.1"_qs), tone(u"1000"_qs, u"0.1"_qs)}},
             {u"00020"_qs,
              u"High, \"loud\""_qs,
              u""_qs,
              {},
              {tone(u"3000"_qs, u"0.1"_qs), tone(u"1000"_qs, u"0.1"_qs)}}});
        GridModel library(u"NGrid1"_qs, ProgramRecord::columns());
        GridModel steps(u"NGrid2"_qs, FrequencyStep::listColumns());
        LibraryMaintenance(paths, codec).run(library, steps);
        // As Save writes it: the entries in the list's order.
        GridModel selection(u"NextGrid1"_qs, {{u"Number"_qs}, {u"Name"_qs}, {u"Time"_qs}, {u"Freq"_qs}});
        selection.addRow({u"01-00020"_qs, u"High, \"loud\""_qs, u"0.2"_qs, u"2"_qs});
        selection.addRow({u"02-00010"_qs, u"Low"_qs, u"0.2"_qs, u"2"_qs});
        selection.addRow({u"02-80000"_qs, u"Custom Frequency"_qs, u"1"_qs, u"500.00"_qs});
        writeGrid(u"sel.txt"_qs, selection);
    }

    // Exports the selection on channel 1; the start time of each tone's hold, in the order
    // of `tones`.
    std::vector<double> holds(const QStringList& extra, const std::vector<double>& tones)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path()); // --data defaults to the current folder
        p.start(QStringLiteral(ZELVORA_EXPORT_BIN),
                QStringList{u"--ch1"_qs, path(u"sel.txt"_qs), u"-o"_qs, path(u"out.wav"_qs)} + extra);
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const StereoTrack t = readWav(path(u"out.wav"_qs));
        const std::vector<double> crossings = risingCrossings(t.left, t.rate);
        std::vector<double> starts;
        for (const double f : tones) {
            const Hold h = findHold(crossings, f, 0.01);
            EXPECT_GT(h.seconds(), 5.0) << f;
            starts.push_back(h.start);
        }
        return starts;
    }
};

} // namespace

TEST_F(SelectionExport, PlaysTheSelectionSortedWithoutDuplicates)
{
    const std::vector<double> t = holds({}, {500, 1000, 2000, 3000});
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    // The custom minute, then three steps of six seconds with their ramps: 1000 Hz once.
    const StereoTrack track = readWav(path(u"out.wav"_qs));
    EXPECT_LT(track.seconds(), 135.0); // a second 1000 Hz step would add more than 15 s
}

TEST_F(SelectionExport, UnsortedKeepsTheOrderEntriesWereAddedIn)
{
    const std::vector<double> t =
        holds({u"--unsorted"_qs, u"--keep-duplicates"_qs, u"--data"_qs, dir.path()}, {3000, 2000, 500});
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
}

TEST_F(SelectionExport, AProgramMissingFromTheLibraryIsNamedAndNothingWritten)
{
    GridModel selection(u"NextGrid1"_qs, {{u"Number"_qs}, {u"Name"_qs}, {u"Time"_qs}, {u"Freq"_qs}});
    selection.addRow({u"01-00010"_qs, u"Low"_qs, u"0.2"_qs, u"2"_qs});
    selection.addRow({u"02-00030"_qs, u"Gone"_qs, u"1"_qs, u"1"_qs});
    writeGrid(u"bad.txt"_qs, selection);
    QProcess p;
    p.start(QStringLiteral(ZELVORA_EXPORT_BIN),
            {u"--ch1"_qs, path(u"bad.txt"_qs), u"--data"_qs, dir.path(), u"-o"_qs, path(u"bad.wav"_qs)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                    .contains(u"Line 2: program 00030 is not in the library"_qs));
    EXPECT_FALSE(QFile::exists(path(u"bad.wav"_qs)));
}
