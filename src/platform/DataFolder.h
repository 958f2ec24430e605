#pragma once

#include <QString>

// Chooses the folder the program runs on, the folder its "ZVdat\..." path texts start from:
//   1. the folder given on the command line (--data DIR), which must exist;
//   2. else the current folder when it holds the data folder "ZVdat" (any letter case),
//      as a build's runtime folder does;
//   3. else the user's own folder $XDG_DATA_HOME/zelvora (~/.local/share/zelvora when
//      XDG_DATA_HOME is unset or not absolute). The installed copy of the data
//      (<prefix>/share/zelvora beside <prefix>/bin) fills in every file the user's folder
//      lacks, so a first start makes the folder and later starts bring back a deleted
//      shipped file; a file that is there, changed or not, is never replaced.
// Plain data after choose(); choose() runs on one thread at a time per folder.
class DataFolder {
public:
    enum class Origin { Given, Current, User };

    // What the choice depends on; fromProcess() reads it from the process.
    struct Places {
        QString given;       // --data DIR as typed; empty when not given
        QString current;     // the current folder
        QString xdgDataHome; // $XDG_DATA_HOME; may be empty
        QString home;        // the user's home folder
        QString installed;   // the installed copy of the data; need not exist
    };

    // The places of this process: the current folder, the environment and the installed
    // copy found from the executable's folder (needs a QCoreApplication).
    static Places fromProcess(const QString& given);

    // Throws EFileError, naming the folder, when the given folder is missing, or when the
    // user's folder is missing and cannot be made from the installed copy.
    static DataFolder choose(const Places& places);

    // The folder, absolute and clean.
    const QString& path() const { return m_path; }
    Origin origin() const { return m_origin; }

    // Whether dir holds the data folder "ZVdat" in any letter case.
    static bool holdsDataFiles(const QString& dir);

    // The user's folder for these places ($XDG_DATA_HOME/zelvora or ~/.local/share/zelvora).
    static QString userFolder(const Places& places);

    // Copies every file of from that to lacks, with its sub-folders; returns how many were
    // copied. Each file is written under a temporary name and renamed into place, so a
    // half-copied file never takes a real name. Throws EFileError naming what failed.
    static int fillIn(const QString& from, const QString& to);

private:
    DataFolder(QString path, Origin origin) : m_path(std::move(path)), m_origin(origin) {}

    QString m_path;
    Origin m_origin;
};
