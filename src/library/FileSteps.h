#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The file-system steps of a commit, each brought to disk before it returns (but for
// writeFile(..., false), whose data syncFiles() brings to disk later), and each followed by
// a call of the optional observer (the library tool uses it to stop itself after
// the Nth step, to show that a commit survives being cut anywhere). Errors are EFileError
// `<what> "<path>". <the system's reason>`. Copyable; one thread at a time.
class FileSteps {
public:
    using Observer = std::function<void()>;

    explicit FileSteps(Observer afterEachStep = {}) : m_after(std::move(afterEachStep)) {}

    // A new file (an old one of that name is replaced), with its data on disk when `durable`.
    void writeFile(const QString& path, const QByteArray& bytes, bool durable = true) const;
    // The data of files written before on disk (fsync of each; several at a time, so that the
    // file system can bring them to disk together). One step per file.
    void syncFiles(const QStringList& paths) const;
    // The folder's entries on disk (fsync of the folder).
    void syncFolder(const QString& path) const;
    // A new folder, its entry on disk in its parent folder.
    void makeFolder(const QString& path) const;
    // rename(2): replaces `to` in one step.
    void rename(const QString& from, const QString& to) const;
    void removeFile(const QString& path) const;
    void removeFolder(const QString& path) const; // an empty one

private:
    void done() const
    {
        if (m_after)
            m_after();
    }

    Observer m_after;
};
