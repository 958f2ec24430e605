#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// A set of files written aside and moved into their folder together: they are written into
// a temporary folder made beside the target folder (so on the same file system), and
// commit() renames them into the target one by one, in the order given, each rename
// replacing an old file of that name at once. Until commit() the target is untouched; a
// staged folder dropped without commit() is removed with what it holds. UI thread (or the
// one thread that made it).
class StagedFolder {
public:
    // target: the folder the files go to; it need not exist yet. Throws EFileError when the
    // temporary folder cannot be made.
    explicit StagedFolder(QString target);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const QString& target() const { return m_target; }

    // Where to write the file that is to become target/name.
    QString filePath(const QString& name) const;

    // Makes the target folder when it is missing, then moves the named files into it in
    // this order. Throws EFileError when a folder cannot be made or a file not moved.
    void commit(const QStringList& names);

private:
    QString m_target;
    std::unique_ptr<QTemporaryDir> m_staging;
};
