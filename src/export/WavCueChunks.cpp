/*
 * Builds a cue chunk and a LIST/adtl chunk from the marks and appends them after the last chunk of
 * a WAV file. It then rewrites the file's size so that the RIFF header, or the ds64 chunk for
 * RF64, covers the new chunks.
 */
#include "export/WavCueChunks.h"

#include <QFile>
#include <QtEndian>

namespace {

void put32(QByteArray& out, uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The size field counts the body only. An odd body gets one pad byte so the next chunk starts on
// an even offset.
void putChunk(QByteArray& out, const char* id, const QByteArray& body)
{
    out.append(id, 4);
    put32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (body.size() % 2)
        out += '\0';
}

QByteArray chunks(const std::vector<StepMark>& marks)
{
    QByteArray cue, adtl("adtl");
    put32(cue, static_cast<uint32_t>(marks.size()));
    uint32_t id = 1;
    for (const StepMark& m : marks) {
        // A frame number above 32 bits keeps only its low 32 bits.
        const auto frame = static_cast<uint32_t>(m.frame);
        put32(cue, id);    // identifier
        put32(cue, frame); // position in the play order
        cue.append("data", 4);
        put32(cue, 0);     // chunk start
        put32(cue, 0);     // block start
        put32(cue, frame); // sample offset
        QByteArray label;
        // Each label's id matches its cue point's id, counted from 1 in the order of the marks.
        put32(label, id);
        label += StepMarks::label(m).toUtf8() + '\0';
        putChunk(adtl, "labl", label);
        ++id;
    }
    QByteArray out;
    putChunk(out, "cue ", cue);
    putChunk(out, "LIST", adtl);
    return out;
}

} // namespace

QString WavCueChunks::append(QFile& file, const std::vector<StepMark>& marks)
{
    if (!file.seek(0))
        return file.errorString();
    const QByteArray head = file.read(28);
    const bool riff = head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
    const bool rf64 = head.startsWith("RF64") && head.mid(8, 8) == "WAVEds64";
    if (!riff && !rf64)
        return QStringLiteral("not a WAV file");
    QByteArray tail;
    // Pads an odd-sized file so the appended chunks begin on an even offset: a 1001-byte file gets
    // its new chunks at 1002.
    if (file.size() % 2)
        tail += '\0';
    tail += chunks(marks);
    if (!file.seek(file.size()) || file.write(tail) != tail.size())
        return file.errorString();
    // The stored size leaves out the 8 bytes of the RIFF ID and size fields themselves.
    const quint64 riffSize = static_cast<quint64>(file.size()) - 8;
    char size[8];
    if (riff) {
        if (riffSize > 0xFFFFFFFFULL)
            return QStringLiteral("the marks do not fit into a plain WAV file");
        qToLittleEndian(static_cast<uint32_t>(riffSize), size);
        if (!file.seek(4) || file.write(size, 4) != 4)
            return file.errorString();
    } else {
        // Offset 20 lies past "RF64", its size, "WAVE", "ds64" and the ds64 size.
        qToLittleEndian(riffSize, size);
        if (!file.seek(20) || file.write(size, 8) != 8) // ds64: its riff size first
            return file.errorString();
    }
    return {};
}
