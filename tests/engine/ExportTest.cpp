// zelvora-export run as a process on step lists, and the WAV files it writes.
#include "WavAnalysis.h"
#include "channel/FrequencyStep.h"
#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class Export : public ::testing::Test {
protected:
    // Writes a step list: each row lists cells from column 0 on; Mod unchecked, Sine
    // checked unless the row gives both check boxes.
    QString steps(const QString& name, std::initializer_list<QStringList> rows)
    {
        GridModel grid(u"steps"_qs, FrequencyStep::listColumns());
        for (const QStringList& cells : rows) {
            const int row = grid.addRow(cells);
            if (cells.size() <= FrequencyStep::Sine)
                grid.setChecked(FrequencyStep::Sine, row, true);
        }
        const QString path = dir.filePath(name);
        GridTextFormat::save(path, grid);
        return path;
    }

    ToolRun run(const QStringList& arguments)
    {
        QProcess p;
        p.start(QStringLiteral(ZELVORA_EXPORT_BIN), arguments);
        EXPECT_TRUE(p.waitForFinished(120000));
        return ToolRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                       QString::fromLocal8Bit(p.readAllStandardOutput()),
                       QString::fromLocal8Bit(p.readAllStandardError())};
    }

    // Exports one channel's list and reads the file back.
    StereoTrack exported(const QString& list, int channel = 1)
    {
        const QString out = dir.filePath(u"out.wav"_qs);
        const ToolRun r = run({channel == 1 ? u"--ch1"_qs : u"--ch2"_qs, list, u"-o"_qs, out});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return readWav(out);
    }

    QTemporaryDir dir;
};

bool silentFrom(const std::vector<int16_t>& s, size_t from)
{
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(std::min(from, s.size())), s.end(),
                       [](int16_t v) { return v == 0; });
}

} // namespace

// One step of a minute: the second's load pause after Start (plus the tick that takes
// the request), 4.7 s of ramp up, the step's minute and a fraction of a second on 1000 Hz,
// 5 s of ramp down, the output switched off, one tick of silence.
TEST_F(Export, OneStepRampsUpHoldsItsMinuteAndRampsDownOnTheLeft)
{
    const QString out = dir.filePath(u"one.wav"_qs);
    const ToolRun r = run({u"--ch1"_qs, steps(u"one.txt"_qs, {{u"1000"_qs, u"1"_qs}}), u"-o"_qs, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"00:01:12.400 (72.400 s)"_qs)) << r.out.toStdString();

    const StereoTrack t = readWav(out);
    ASSERT_EQ(t.rate, 88200);
    ASSERT_EQ(t.channels, 2);
    EXPECT_EQ(t.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    EXPECT_EQ(t.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_NEAR(t.seconds(), 72.4, 1e-9);
    EXPECT_TRUE(silentFrom(t.right, 0));

    const double on = t.time(firstSound(t.left));
    EXPECT_NEAR(on, 1.1, 1e-3);
    const Hold hold = findHold(risingCrossings(t.left, t.rate), 1000.0, 0.01);
    EXPECT_NEAR(hold.frequency, 1000.0, 1e-3);
    EXPECT_GE(hold.seconds(), 60.0);
    EXPECT_LE(hold.seconds(), 61.5);
    EXPECT_NEAR(hold.start - on, 4.7, 0.06);
    const std::vector<double> crossings = risingCrossings(t.left, t.rate);
    const double lastCrossing = crossings.back();
    EXPECT_GT(lastCrossing - hold.end, 4.0);
    EXPECT_LT(lastCrossing - hold.end, 5.0);
    // Ramped down to 0.01 Hz, then switched off: silence for the last tick.
    EXPECT_LE(t.time(endOfSound(t.left)), 72.3 + 1e-9);
    EXPECT_TRUE(silentFrom(t.left, t.left.size() - 8820));
}

TEST_F(Export, DecimalStepTimePlaysToTheSecond)
{
    const StereoTrack t = exported(steps(u"quarter.txt"_qs, {{u"1000"_qs, u"1.25"_qs}}));
    const Hold hold = findHold(risingCrossings(t.left, t.rate), 1000.0, 0.01);
    EXPECT_GE(hold.seconds(), 75.0);
    EXPECT_LE(hold.seconds(), 76.5);
}

// Ending in the silent half of a burst still switches the output off, so the export ends.
TEST_F(Export, BurstGatesTheToneAndTheExportStillEnds)
{
    const StereoTrack t =
        exported(steps(u"burst.txt"_qs, {{u"1000"_qs, u"1"_qs, {}, {}, {}, {}, u"150"_qs}}));
    ASSERT_GT(t.seconds(), 60.0);
    EXPECT_LT(t.seconds(), 75.0);
    EXPECT_TRUE(silentFrom(t.left, t.left.size() - 8820));
    // 200 ms on, 200 ms off: half of the samples of a stretch of the step are silent.
    const auto begin = t.left.begin() + 20 * 88200, end = begin + 10 * 88200;
    const double silent = double(std::count(begin, end, int16_t{0})) / double(end - begin);
    EXPECT_NEAR(silent, 0.5, 0.02);
}

// A channel that has stopped gives silence while the other plays on, so both sides keep
// their time.
TEST_F(Export, TwoChannelsStayAlignedWhenOneEndsFirst)
{
    const QString out = dir.filePath(u"two.wav"_qs);
    const ToolRun r = run({u"--ch1"_qs, steps(u"a.txt"_qs, {{u"1000"_qs, u"1"_qs}}), u"--ch2"_qs,
                           steps(u"b.txt"_qs, {{u"500"_qs, u"2"_qs}}), u"-o"_qs, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const StereoTrack t = readWav(out);
    EXPECT_NEAR(t.time(firstSound(t.left)), 1.1, 1e-3);
    EXPECT_NEAR(t.time(firstSound(t.right)), 1.1, 1e-3);
    const Hold left = findHold(risingCrossings(t.left, t.rate), 1000.0, 0.01);
    const Hold right = findHold(risingCrossings(t.right, t.rate), 500.0, 0.01, 25);
    EXPECT_GE(left.seconds(), 60.0);
    EXPECT_LE(left.seconds(), 61.5);
    EXPECT_GE(right.seconds(), 120.0);
    EXPECT_LE(right.seconds(), 121.5);
    EXPECT_LE(t.time(endOfSound(t.left)), 72.3 + 1e-9);
    EXPECT_GT(t.time(endOfSound(t.right)), 130.0);
    EXPECT_NEAR(t.seconds(), t.time(endOfSound(t.right)) + 0.1, 0.1);
}

// A beat partner that was never started plays the waveform the Wave switch shows (sine),
// as in the program, at the step's frequency plus the beat.
TEST_F(Export, ABeatPartnerPlaysASineAtTheBeatFrequency)
{
    const StereoTrack t =
        exported(steps(u"beat.txt"_qs, {{u"1000"_qs, u"1"_qs, {}, {}, {}, {}, {}, u"7"_qs}}));
    const Hold right = findHold(risingCrossings(t.right, t.rate), 1007.0, 0.01);
    EXPECT_GE(right.seconds(), 60.0);
    // A square of this level keeps every sample near full scale; a sine about a fifth.
    const auto begin = t.right.begin() + 20 * 88200, end = begin + 10 * 88200;
    const auto high = std::count_if(begin, end, [](int16_t v) { return std::abs(v) > 30000; });
    EXPECT_NEAR(double(high) / double(end - begin), 0.22, 0.05);
}

TEST_F(Export, StopsAtTheMinuteLimit)
{
    const QString out = dir.filePath(u"long.wav"_qs);
    const QString radionics =
        steps(u"radio.txt"_qs, {{u"1000"_qs, u"1"_qs, {}, {}, {}, {}, {}, {}, u"998"_qs}});
    const ToolRun r = run({u"--ch1"_qs, radionics, u"--max-minutes"_qs, u"2"_qs, u"-o"_qs, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"limit of 2 minutes"_qs)) << r.err.toStdString();
    const StereoTrack t = readWav(out);
    EXPECT_EQ(t.left.size(), 2u * 60 * 88200);
}

// A limit beyond what a plain WAV can hold makes the file extensible (RF64 until it is
// known to fit); it reads back the same.
TEST_F(Export, ALimitBeyondAPlainWavStillGivesAReadableFile)
{
    const QString out = dir.filePath(u"big.wav"_qs);
    const ToolRun r = run({u"--ch1"_qs, steps(u"one.txt"_qs, {{u"1000"_qs, u"1"_qs}}), u"--max-minutes"_qs,
                           u"300"_qs, u"-o"_qs, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const StereoTrack t = readWav(out);
    EXPECT_EQ(t.rate, 88200);
    EXPECT_EQ(t.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    EXPECT_NEAR(t.seconds(), 72.4, 1e-9);
    EXPECT_NEAR(findHold(risingCrossings(t.left, t.rate), 1000.0, 0.01).seconds(), 61.2, 0.1);
}

TEST_F(Export, ErrorsExitWithTheirTextAndLeaveNoFile)
{
    const QString good = steps(u"good.txt"_qs, {{u"1000"_qs, u"1"_qs}});
    const QString bad = steps(u"bad.txt"_qs, {{u"1000"_qs, u"1"_qs}, {u"abc"_qs, u"1"_qs}});
    const QString empty = steps(u"empty.txt"_qs, {});
    const QString out = dir.filePath(u"out.wav"_qs);
    const QString missingDir = dir.filePath(u"no/such/folder/out.wav"_qs);
    const struct {
        QStringList arguments;
        const char16_t* text;
    } cases[] = {
        {{u"--ch1"_qs, dir.filePath(u"missing.txt"_qs), u"-o"_qs, out}, u"missing.txt"},
        {{u"--ch1"_qs, bad, u"-o"_qs, out},
         u"bad.txt: step 2 cannot be played: 'abc' is not a valid floating point value"},
        {{u"--ch2"_qs, empty, u"-o"_qs, out}, u"empty.txt: no steps"},
        {{u"--ch1"_qs, good}, u"no output file given (-o)"},
        {{u"-o"_qs, out}, u"no step list given"},
        {{u"--ch3"_qs, good, u"-o"_qs, out}, u"unknown argument \"--ch3\""},
        {{u"--ch1"_qs, good, u"-o"_qs}, u"-o needs a value"},
        {{u"--ch1"_qs, good, u"--max-minutes"_qs, u"0"_qs, u"-o"_qs, out},
         u"--max-minutes needs a whole number"},
        {{u"--ch1"_qs, good, u"-o"_qs, missingDir}, u"Cannot write "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf16(c.text))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_FALSE(QFile::exists(missingDir));
        EXPECT_EQ(QDir(dir.path()).entryList({u"*.wav*"_qs}, QDir::Files), QStringList{}); // no leftovers
    }

    // An older file of that name stays as it was.
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older export");
    old.close();
    EXPECT_EQ(run({u"--ch1"_qs, bad, u"-o"_qs, out}).exitCode, 1);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older export"));
}

// Every format at the rates it takes, against the same two steps: each tone at its
// frequency, the file exactly as long as the sound the tool reports, and a mark with its
// label where each step begins (WAV and FLAC; the manifest for all). MP3 and Opus do not
// keep the tone exact: their frequencies are held to 0.05 Hz and their length to the
// encoder's frame (1152 samples), without marks.
TEST_F(Export, EveryFormatAndRateKeepsTheTonesTheLengthAndTheSteps)
{
    const QString list = steps(u"two.txt"_qs, {{u"1000"_qs, u"0.2"_qs}, {u"728"_qs, u"0.2"_qs}});
    const struct {
        const char16_t* format;
        int rate;
        const char16_t* name;
        bool lossy;
    } cases[] = {
        {u"wav16", 88200, u"a.wav", false}, {u"wav16", 44100, u"a.wav", false},
        {u"wav16", 48000, u"a.wav", false}, {u"wav16", 96000, u"a.wav", false},
        {u"wav24", 96000, u"a.wav", false}, {u"flac", 88200, u"a.flac", false},
        {u"flac", 44100, u"a.flac", false}, {u"mp3", 44100, u"a.mp3", true},
        {u"mp3", 48000, u"a.mp3", true},    {u"opus", 48000, u"a.opus", true},
    };
    QByteArray firstManifest;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QString::fromUtf16(c.format)).arg(c.rate).toStdString());
        const QString out = dir.filePath(QString::fromUtf16(c.name)), csv = dir.filePath(u"steps.csv"_qs);
        const ToolRun r = run({u"--ch1"_qs, list, u"--format"_qs, QString::fromUtf16(c.format), u"--rate"_qs,
                               QString::number(c.rate), u"--manifest"_qs, csv, u"-o"_qs, out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const auto seconds = QRegularExpression(u"\\(([0-9.]+) s\\)"_qs).match(r.out).captured(1).toDouble();
        const auto frames = std::llround(seconds * c.rate);

        const StereoTrack t = readWav(out);
        ASSERT_EQ(t.rate, c.rate);
        if (c.lossy)
            EXPECT_NEAR(double(t.left.size()), double(frames), 1152.0);
        else
            EXPECT_EQ(t.left.size(), size_t(frames));
        const std::vector<double> crossings = risingCrossings(t.left, t.rate);
        const double tolerance = c.lossy ? 0.05 : 0.01;
        for (const double f : {1000.0, 728.0}) {
            const Hold hold = findHold(crossings, f, tolerance);
            EXPECT_NEAR(hold.frequency, f, tolerance) << f;
            EXPECT_GT(hold.seconds(), 11.5) << f;
        }

        QFile manifest(csv);
        ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
        const QByteArray text = manifest.readAll();
        if (firstManifest.isEmpty())
            firstManifest = text;
        EXPECT_EQ(text, firstManifest); // the times are the same at every rate
        const QList<QByteArray> lines = text.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], "start,channel,frequency,time,sweep,swing,burst,beat");
        EXPECT_TRUE(lines[1].endsWith(",1,1000.00,0.2,,0,0,0")) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].endsWith(",1,728.00,0.2,,0,0,0")) << lines[2].toStdString();
        if (c.lossy)
            continue;
        std::vector<Mark> wanted;
        for (int step = 1; step <= 2; ++step) {
            const QList<QByteArray> hms = lines[step].split(',')[0].split(':');
            const int64_t ms =
                std::llround((hms[0].toInt() * 3600 + hms[1].toInt() * 60 + hms[2].toDouble()) * 1000);
            wanted.push_back({ms * c.rate / 1000, QStringLiteral("Ch1 step %1: %2 Hz, 0.2 min")
                                                      .arg(step)
                                                      .arg(step == 1 ? u"1000.00"_qs : u"728.00"_qs)
                                                      .toStdString()});
        }
        EXPECT_EQ(readMarks(out, c.rate), wanted);
    }
}

TEST_F(Export, FormatsRatesAndNamesThatDoNotFitAreRefused)
{
    const QString good = steps(u"good.txt"_qs, {{u"1000"_qs, u"0.1"_qs}});
    const struct {
        QStringList arguments;
        const char16_t* text;
    } cases[] = {
        {{u"--format"_qs, u"ogg"_qs, u"-o"_qs, dir.filePath(u"a.ogg"_qs)}, u"--format needs wav16, wav24"},
        {{u"--format"_qs, u"opus"_qs, u"--rate"_qs, u"88200"_qs, u"-o"_qs, dir.filePath(u"a.opus"_qs)},
         u"Ogg Opus cannot be written at 88,200 Hz (it takes 48,000 Hz)"},
        {{u"--format"_qs, u"mp3"_qs, u"--rate"_qs, u"96000"_qs, u"-o"_qs, dir.filePath(u"a.mp3"_qs)},
         u"MP3 cannot be written at 96,000 Hz (it takes 44,100 Hz or 48,000 Hz)"},
        {{u"--rate"_qs, u"fast"_qs, u"-o"_qs, dir.filePath(u"a.wav"_qs)}, u"--rate needs a whole number"},
        {{u"--format"_qs, u"mp3"_qs, u"--quality"_qs, u"11"_qs, u"-o"_qs, dir.filePath(u"a.mp3"_qs)},
         u"the quality must be a whole number from 0 to 10"},
        {{u"--format"_qs, u"flac"_qs, u"-o"_qs, dir.filePath(u"a.wav"_qs)},
         u"a.wav: the name ends in \".wav\" but the format is FLAC (\".flac\")"},
        {{u"-o"_qs, dir.path()}, u": it is a folder"},
        {{u"--manifest"_qs, dir.filePath(u"no/steps.csv"_qs), u"-o"_qs, dir.filePath(u"a.wav"_qs)},
         u"steps.csv: the folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun r = run(QStringList{u"--ch1"_qs, good} + c.arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf16(c.text))) << r.err.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"good.txt"_qs});
    }
}
