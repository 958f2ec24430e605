/*
 * Opens the file with truncation, writes every byte and flushes. A failed open, a short write or a
 * failed flush each raise the error with QFile's reason.
 */
#include "library/PlainFile.h"

#include "platform/FileError.h"

#include <QFile>

namespace PlainFile {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw EFileError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()).toStdString());
}

} // namespace PlainFile
