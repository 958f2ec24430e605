#pragma once

#include <QString>

#include <cstring>
#include <stdexcept>
#include <string>

// A data file that cannot be opened, read or written. Any thread.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a number does not. Any thread.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace FileError {

// `<what> "<path>". <reason>`, e.g. `Cannot create file "/x/ZVdat/AAZV5q.zvp". No space left on
// device`: the system's text of errnum as the reason.
inline EFileError make(const QString& what, const QString& path, int errnum)
{
    return EFileError(QStringLiteral("%1 \"%2\". %3")
                          .arg(what, path, QString::fromLocal8Bit(std::strerror(errnum)))
                          .toStdString());
}

// The same with a reason of our own words.
inline EFileError make(const QString& what, const QString& path, const QString& reason)
{
    return EFileError(QStringLiteral("%1 \"%2\". %3").arg(what, path, reason).toStdString());
}

} // namespace FileError
