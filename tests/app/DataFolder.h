#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A runtime folder of one's own, with its ZVdat and ZVPh folders, for a test's files.
class DataFolder {
public:
    DataFolder()
    {
        QDir root(dir.path());
        root.mkpath(u"ZVdat"_qs);
        root.mkpath(u"ZVPh"_qs);
    }

    void write(const QString& rel, const QByteArray& bytes)
    {
        QFile f(dir.filePath(rel));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // A table in the grid text format (UTF-16 LE with its mark).
    void writeGrid(const QString& rel, const QString& text)
    {
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        write(rel, bytes);
    }
    void remove(const QString& rel) { QFile::remove(dir.filePath(rel)); }

    QTemporaryDir dir;
};
