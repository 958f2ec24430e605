#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// A set of files written aside and moved into their folder together: they are written into
// a temporary folder made beside the target folder (so on the same file system), and
// commit() brings them to disk and renames them into the target one by one, in the order
// they were written, each rename replacing an old file of that name at once. Until commit()
// the target is untouched; a staged folder dropped without commit() is removed with what
// it holds. One thread (the UI thread, or a tool's main thread).
class StagedFolder {
public:
    // target: the folder the files go to; it need not exist yet. Throws EFileError when the
    // temporary folder cannot be made.
    explicit StagedFolder(QString target);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const QString& target() const { return m_target; }

    // Writes the file that is to become target/name. Throws EFileError.
    void write(const QString& name, const QByteArray& bytes);

    // Makes the target folder when it is missing, then moves the files into it in the
    // order written. Throws EFileError when a folder cannot be made or a file not moved.
    void commit();

private:
    QString m_target;
    std::unique_ptr<QTemporaryDir> m_staging;
    QStringList m_names;
};
