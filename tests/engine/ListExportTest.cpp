// zelvora-export given a plain frequency list written in any editor: its frequencies play
// for their durations, in the order "Load Selected" gives them.
#include "WavAnalysis.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString err;
};

ToolRun exportList(const QString& list, const QStringList& extra, const QString& out)
{
    QProcess p;
    p.start(QStringLiteral(ZELVORA_EXPORT_BIN), QStringList{u"--ch1"_qs, list, u"-o"_qs, out} + extra);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

} // namespace

TEST(ListExport, AUtf8ListPlaysItsFrequenciesForTheirDurations)
{
    QTemporaryDir dir;
    // UTF-8 without a mark, a comment with letters beyond ASCII, three forms of a duration
    // and a value that takes --minutes.
    const QString list =
        write(dir, u"list.txt"_qs,
              QStringLiteral("# Ωmega – evening\n2000 Hz 2m\n500=60s\r\n\n1000, 1 min\n300\n").toUtf8());
    const QString out = dir.filePath(u"out.wav"_qs);
    const ToolRun r = exportList(list, {u"--unsorted"_qs, u"--minutes"_qs, u"1"_qs}, out);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const StereoTrack t = readWav(out);
    const std::vector<double> crossings = risingCrossings(t.left, t.rate);
    const struct {
        double hz;
        double minutes;
    } expected[] = {{2000, 2}, {500, 1}, {1000, 1}, {300, 1}};
    double last = -1;
    for (const auto& e : expected) {
        const Hold h = findHold(crossings, e.hz, 0.01);
        EXPECT_NEAR(h.frequency, e.hz, e.hz * 0.001) << e.hz;
        // The step's minutes and the part of a second to the next whole second.
        EXPECT_GT(h.seconds(), e.minutes * 60 - 0.5) << e.hz;
        EXPECT_LT(h.seconds(), e.minutes * 60 + 1.5) << e.hz;
        EXPECT_GT(h.start, last) << e.hz; // in the list's order
        last = h.start;
    }
    EXPECT_TRUE(std::all_of(t.right.begin(), t.right.end(), [](int16_t v) { return v == 0; }));
}

TEST(ListExport, ARefusedLineIsNamedAndNothingWritten)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(u"out.wav"_qs);
    const QString list = write(dir, u"bad.txt"_qs, "440 3\nnan\n880 0\n");
    const ToolRun r = exportList(list, {}, out);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(
        u"bad.txt: line 2 of the list is refused: \"nan\" is not a number (and 1 more lines)"_qs))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    const ToolRun minutes = exportList(write(dir, u"ok.txt"_qs, "440\n"), {u"--minutes"_qs, u"0"_qs}, out);
    EXPECT_EQ(minutes.exitCode, 1);
    EXPECT_TRUE(minutes.err.contains(u"--minutes needs a whole number of minutes from 1 to 6000"_qs));
}
