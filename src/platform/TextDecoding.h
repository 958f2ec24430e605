#pragma once

#include "platform/FileBytes.h"
#include "platform/FileError.h"

#include <QByteArray>
#include <QString>

// A text file's bytes that are not text in any encoding the program reads: the line (counted
// from 1) where they stop being valid. Any thread.
class ETextEncodingError : public EFileError {
public:
    explicit ETextEncodingError(int line);
    int line() const { return m_line; }

private:
    int m_line;
};

// The text of a file from outside, whichever editor wrote it:
// - FF FE at the start: UTF-16 little-endian after the mark (what the program writes);
//   FE FF: UTF-16 big-endian after the mark; EF BB BF: UTF-8 after the mark;
// - no mark: UTF-16 little-endian when its bytes look like it (plain text in UTF-16 LE has
//   a zero high byte in most of its units: at least a quarter of the first 4096 units have
//   a zero high byte under a non-zero low byte, which UTF-8 text never has), UTF-8 otherwise.
// In UTF-16 an odd last byte is ignored. Invalid UTF-8 throws ETextEncodingError naming the
// line. Stateless; any thread.
namespace TextDecoding {

enum class Encoding { Utf16LE, Utf16BE, Utf8 };

// The encoding the bytes are read in, and how many bytes of mark come first.
struct Detected {
    Encoding encoding = Encoding::Utf8;
    int markBytes = 0;
};
Detected detect(const QByteArray& bytes);

QString decode(const QByteArray& bytes);

// The text of a file for a reader of outside files: at most use.maxBytes (FileBytes refuses
// more in words naming the use). Throws EFileError: the file's own error, or bytes that are no
// text naming the line.
QString readFile(const QString& path, const FileBytes::Use& use);

} // namespace TextDecoding
