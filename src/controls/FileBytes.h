#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file; throws EFileError with the system's text when it cannot be
// opened or read. Any thread.
QByteArray readFileBytes(const QString& path);
