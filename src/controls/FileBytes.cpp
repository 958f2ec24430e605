/*
 * Reads a whole file into memory and turns open or read failures into EFileError, quoting the path
 * and Qt's error text.
 */
#include "controls/FileBytes.h"

#include "controls/FileError.h"

#include <QFile>

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it managed to read, so the device error is checked afterwards to
    // tell a failed read from an empty file.
    if (file.error() != QFileDevice::NoError)
        throw EFileError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()).toStdString());
    return bytes;
}
