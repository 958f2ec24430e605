#pragma once

#include <QString>

// Maps the program's own path texts ("ZVdat\AAZV5w.zvd", "ZVDat\Zv00010.zvd") onto the
// file system below a root folder (the current directory in the program). The backslash
// is the separator in those texts; on a case-sensitive file system a component whose
// exact name is missing is matched without regard to letter case, so "ZVdat" and "ZVDat"
// name the same folder. Immutable after construction; any thread.
class DataPaths {
public:
    // root: the folder the relative path texts start from; empty means the current directory.
    explicit DataPaths(QString root = {});

    const QString& root() const { return m_root; }

    // The file-system path for a program path text. Components that exist (in any letter
    // case) are taken as they are on disk; the rest are kept as written.
    QString resolve(const QString& programPath) const;

    bool exists(const QString& programPath) const;

private:
    QString m_root;
};
