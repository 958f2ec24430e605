#pragma once

#include "library/FileSteps.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A set of files written aside and moved into their folder all together or not at all, also
// when the process dies on the way.
//
// The files are written into a staging folder "<target>.new-XXXXXX" beside the target (so on
// the same file system). commit() first checks what can fail (the target is a folder, or can be
// made, that may be written; no file to replace is a folder), brings the staged files and the
// staging folder to disk, then writes the list of names as "COMMIT" into the staging folder: from that moment
// the set counts as written. The files are then renamed into the target in the order written, each rename
// replacing an old file at once, the target is brought to disk, and the staging folder removed.
// finishUnfinished() completes a commit that was cut after "COMMIT" was written and removes a staging folder
// without it, so whoever reads the target next finds either all the old files or all the new ones. A staging
// folder is locked (flock) while its run lives, and commits and recoveries beside one target take a lock on
// its parent folder in turn. One thread (the UI thread, or a tool's main thread).
class StagedFolder {
public:
    // target: the folder the files go to; it need not exist yet. Throws EFileError when the
    // staging folder cannot be made.
    explicit StagedFolder(QString target, FileSteps steps = FileSteps());
    // Without commit() the staging folder is removed with what it holds; after a commit that
    // failed once "COMMIT" was written it stays for finishUnfinished().
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const QString& target() const { return m_target; }
    const QString& stagingPath() const { return m_staging; }

    // Writes the file that is to become target/name. Throws EFileError (also for a name
    // written before: "File exists").
    void write(const QString& name, const QByteArray& bytes);

    // Moves the files into the target (made when missing) as described above. Throws
    // EFileError; when a check fails, nothing of the target has changed.
    void commit();

    // Completes or removes what earlier runs left beside target (staging folders of live
    // runs are left alone). Throws EFileError when that cannot be done; the target's files are
    // then not to be read.
    static void finishUnfinished(const QString& target, const FileSteps& steps = FileSteps());

    // The record that marks a staging folder as committed.
    static QString commitRecordName() { return QStringLiteral("COMMIT"); }

private:
    QString m_target;
    QString m_staging;
    int m_lock = -1;
    QStringList m_names;
    FileSteps m_steps;
    bool m_recorded = false; // "COMMIT" written
    bool m_done = false;
};
