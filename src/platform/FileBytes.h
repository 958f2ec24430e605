#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The whole content of a regular file of at most maxBytes bytes. Throws EFileError with the
// file's path and the system's reason in words when it cannot be opened or read (a folder
// gives "Is a directory", a device or pipe "Not a regular file", a larger file "File too
// large"), so no reader ever blocks on a pipe or takes more memory than the file's size.
// Any thread.
namespace FileBytes {

// The largest data file the program reads: far above any library it writes.
constexpr qint64 DefaultLimit = qint64(256) << 20;

QByteArray read(const QString& path, qint64 maxBytes = DefaultLimit);

// What a file is read for, and the most bytes that use can sensibly need: a larger file
// is absurd for it and is refused naming the use ("Cannot read file "…". 20.0 MB is far
// more than a text page holds (at most 1 MB)."). The readers keep what they make of a file
// to about 20 times its size (bench/readers).
struct Use {
    QStringView name;
    qint64 maxBytes;
};
inline constexpr Use TextPage{u"a text page", qint64(1) << 20};
inline constexpr Use Picture{u"a picture", qint64(8) << 20};
inline constexpr Use Table{u"a table of the program", qint64(4) << 20};
inline constexpr Use Steps{u"the steps of a program", qint64(4) << 20};
inline constexpr Use Library{u"the program library", DefaultLimit};
// Any data file: the default limit, refused as "File too large".
inline constexpr Use AnyFile{{}, DefaultLimit};

QByteArray read(const QString& path, const Use& use);

} // namespace FileBytes

// FileBytes::read with the default limit.
QByteArray readFileBytes(const QString& path);
