/*
 * Formats step marks as text: a label for each step, an HH:MM:SS.mmm time from a frame count, and
 * a CSV manifest with one row for each mark. The manifest is written through QSaveFile, so the
 * target changes only on a successful commit.
 */
#include "export/StepMarks.h"

#include "export/ExportError.h"

#include <QSaveFile>

namespace {

QString hz(double value)
{
    // Two decimals every time: 7.83 stays 7.83, and 10 becomes 10.00.
    return QString::number(value, 'f', 2);
}

// Decimal minutes without trailing zeros: 180 s "3", 75 s "1.25".
QString minutes(int seconds)
{
    QString text = QString::number(seconds / 60.0, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

QString StepMarks::label(const StepMark& mark)
{
    return QStringLiteral("Ch%1 step %2: %3 Hz, %4 min")
        .arg(QString::number(mark.channel), QString::number(mark.number), hz(mark.step.frequency),
             minutes(mark.step.seconds));
}

QString StepMarks::clockText(int64_t frames, int rate)
{
    // Integer division truncates. Frame 97,020 at 88,200 Hz is 1100 ms, shown as 00:00:01.100; the
    // hours field grows past two digits and does not wrap.
    const int64_t ms = frames * 1000 / rate;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QChar(u'0'))
        .arg(ms / 60000 % 60, 2, 10, QChar(u'0'))
        .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
        .arg(ms % 1000, 3, 10, QChar(u'0'));
}

QByteArray StepMarks::manifest(const std::vector<StepMark>& marks, int rate)
{
    QByteArray text = "start,channel,frequency,time,sweep,swing,burst,beat\n";
    for (const StepMark& m : marks) {
        const StepValues& s = m.step;
        // When sweep is off its cell is empty, and when swing is off its cell is 0; otherwise they
        // are written as stop/step Hz and swing/rate.
        const QString sweep = s.sweep ? hz(s.stopFreq) + u'/' + hz(s.stepFreq) : QString();
        const QString swing = s.swing ? QString::number(s.swing) + u'/' + QString::number(s.rate) : u"0"_qs;
        const QStringList cells = {clockText(m.frame, rate),
                                   QString::number(m.channel),
                                   hz(s.frequency),
                                   minutes(s.seconds),
                                   sweep,
                                   swing,
                                   QString::number(s.burst),
                                   QString::number(s.beat)};
        text += cells.join(u',').toUtf8() + '\n';
    }
    return text;
}

void StepMarks::writeManifest(const QString& path, const std::vector<StepMark>& marks, int rate)
{
    QSaveFile file(path);
    const QByteArray text = manifest(marks, rate);
    // A failure in open, write or commit throws; the uncommitted QSaveFile leaves any existing
    // file of that name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EExportError((u"Cannot write "_qs + path + u": "_qs + file.errorString()).toStdString());
}
