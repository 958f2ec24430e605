/*
 * Reads exported audio back so the export tests can measure it. readWav decodes a stereo track to
 * 16-bit samples through libsndfile. risingCrossings turns one channel into interpolated
 * zero-crossing times, and findHold scans those times in blocks of cycles for the longest stretch
 * near a target frequency. firstSound and endOfSound skip silent samples at either end. readMarks
 * tries FLAC CHAPTER comments first and otherwise reads WAV cue points, taking labels from the
 * LIST/adtl chunk that wavLabels walks by hand. The functions share no state, and findHold relies
 * on the ascending times risingCrossings produces.
 */
#include "WavAnalysis.h"

#include <QFile>
#include <QtEndian>

#include <FLAC/metadata.h>
#include <sndfile.h>

#include <cmath>
#include <map>

StereoTrack readWav(const QString& path)
{
    StereoTrack t;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!f)
        return t;
    t.rate = info.samplerate;
    t.channels = info.channels;
    t.format = info.format;
    // The buffer is sized from the header, but got (the frames actually read) sets the track
    // length, so a short read gives shorter channels; sf_readf_short converts any stored sample
    // format to 16-bit.
    std::vector<int16_t> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_short(f, frames.data(), info.frames);
    sf_close(f);
    // A readable file that is not stereo keeps rate, channels and format but has empty channels,
    // so seconds() gives 0.
    if (info.channels != 2)
        return t;
    t.left.resize(static_cast<size_t>(got));
    t.right.resize(static_cast<size_t>(got));
    for (size_t i = 0; i < static_cast<size_t>(got); ++i) {
        t.left[i] = frames[2 * i];
        t.right[i] = frames[2 * i + 1];
    }
    return t;
}

std::vector<double> risingCrossings(const std::vector<int16_t>& s, int rate)
{
    std::vector<double> out;
    for (size_t i = 1; i < s.size(); ++i) {
        // Only a step from below zero to zero or above counts, so a signal resting at 0 or falling
        // through zero adds no crossing.
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double a = s[i - 1], b = s[i];
            // The fraction -a/(b-a) places the crossing inside the sample interval; it cannot
            // divide by zero because a < 0 <= b. With a = -100, b = 300 at i = 5 and rate 48000
            // the time is 4.25/48000 s.
            out.push_back((double(i - 1) + (-a) / (b - a)) / rate);
        }
    }
    return out;
}

Hold findHold(const std::vector<double>& c, double frequency, double tolerance, int blockCycles)
{
    Hold best;
    size_t runStart = 0;
    bool inRun = false;
    // close keeps the current run only if it is strictly longer than the best so far, so a tie
    // keeps the earlier run. The stretch's frequency is crossings over time: 5000 crossings in 2.5
    // s give 2000 Hz.
    auto close = [&](size_t endIndex) {
        if (inRun && c[endIndex] - c[runStart] > best.seconds()) {
            best.start = c[runStart];
            best.end = c[endIndex];
            best.frequency = double(endIndex - runStart) / (best.end - best.start);
        }
        inRun = false;
    };
    const size_t step = static_cast<size_t>(blockCycles);
    size_t i = 0;
    for (; i + step < c.size(); i += step) {
        // The tolerance is absolute, in hertz: for 1000 with tolerance 0.01 a block must measure
        // between 999.99 and 1000.01 Hz.
        const double f = double(step) / (c[i + step] - c[i]);
        if (std::abs(f - frequency) <= tolerance) {
            if (!inRun)
                runStart = i;
            inRun = true;
        } else {
            // A failing block ends the run at its own first crossing, which is the last crossing
            // of the run's final good block.
            close(i);
        }
    }
    // An open run closes at the last block start, so the trailing crossings that make no full
    // block are left out. With no run at all, start, end and frequency stay 0.
    if (inRun)
        close(i);
    return best;
}

size_t firstSound(const std::vector<int16_t>& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == 0)
        ++i;
    return i;
}

size_t endOfSound(const std::vector<int16_t>& s)
{
    size_t n = s.size();
    while (n > 0 && s[n - 1] == 0)
        --n;
    return n;
}

namespace {

// The labl texts of a WAV by cue identifier.
std::map<uint32_t, std::string> wavLabels(const QString& path)
{
    QFile f(path);
    std::map<uint32_t, std::string> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray d = f.readAll();
    auto u32 = [&d](qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); };
    // Chunks start at offset 12, after the RIFF header and form type. Each has a four-byte id and
    // a little-endian size, and an odd size is followed by one pad byte.
    for (qsizetype at = 12; at + 8 <= d.size();) {
        const qsizetype size = u32(at + 4), body = at + 8;
        if (d.mid(at, 4) == "LIST" && d.mid(body, 4) == "adtl") {
            for (qsizetype s = body + 4; s + 12 <= body + size;) {
                const qsizetype n = u32(s + 4);
                if (d.mid(s, 4) == "labl")
                    out[u32(s + 8)] = d.mid(s + 12, n - 4).constData();
                s += 8 + n + (n & 1);
            }
        }
        at = body + size + (size & 1);
    }
    return out;
}

} // namespace

std::vector<Mark> readMarks(const QString& path, int rate)
{
    std::vector<Mark> marks;
    const QByteArray name = QFile::encodeName(path);
    FLAC__StreamMetadata* tags = nullptr;
    // Once a file's FLAC tags can be read, the function returns from this branch even if there are
    // no chapters. The WAV cue path runs only when the tags cannot be read.
    if (FLAC__metadata_get_tags(name.constData(), &tags)) {
        std::map<std::string, std::string> comments;
        for (FLAC__uint32 i = 0; i < tags->data.vorbis_comment.num_comments; ++i) {
            const auto& c = tags->data.vorbis_comment.comments[i];
            const std::string text(reinterpret_cast<const char*>(c.entry), c.length);
            comments[text.substr(0, text.find('='))] = text.substr(text.find('=') + 1);
        }
        FLAC__metadata_object_delete(tags);
        // Chapters are read as CHAPTER001, CHAPTER002 and so on up to the first missing number, so
        // a gap in the numbering ends the list.
        for (int n = 1; comments.count("CHAPTER" + QString::number(n).rightJustified(3, u'0').toStdString());
             ++n) {
            const std::string key = "CHAPTER" + QString::number(n).rightJustified(3, u'0').toStdString();
            const QStringList hms = QString::fromStdString(comments[key]).split(u':');
            // An h:m:s time with fractional seconds becomes a frame at rate: 00:01:30.5 at 44100
            // gives 3991050.
            const double seconds = hms[0].toInt() * 3600 + hms[1].toInt() * 60 + hms[2].toDouble();
            marks.push_back({std::llround(seconds * rate), comments[key + "NAME"]});
        }
        return marks;
    }
    SF_INFO info{};
    SNDFILE* f = sf_open(name.constData(), SFM_READ, &info);
    if (!f)
        return marks;
    SF_CUES cues{};
    if (sf_command(f, SFC_GET_CUE, &cues, sizeof cues)) {
        const auto labels = wavLabels(path);
        for (uint32_t i = 0; i < cues.cue_count; ++i) {
            const auto label = labels.find(static_cast<uint32_t>(cues.cue_points[i].indx));
            // Each cue is matched to its label by indx, and a cue without a labl gets an empty
            // label.
            marks.push_back({cues.cue_points[i].sample_offset, label == labels.end() ? "" : label->second});
        }
    }
    sf_close(f);
    return marks;
}
