#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a regular file of at most maxBytes bytes. Throws EFileError with the
// file's path and the system's reason in words when it cannot be opened or read (a folder
// gives "Is a directory", a device or pipe "Not a regular file", a larger file "File too
// large"), so no reader ever blocks on a pipe or takes more memory than the file's size.
// Any thread.
namespace FileBytes {

// The largest data file the program reads: far above any library it writes.
constexpr qint64 DefaultLimit = qint64(256) << 20;

QByteArray read(const QString& path, qint64 maxBytes = DefaultLimit);

} // namespace FileBytes

// FileBytes::read with the default limit.
QByteArray readFileBytes(const QString& path);
