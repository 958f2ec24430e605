/*
 * Carries out the file-system steps of a commit with POSIX calls on each path's encoded name. Each
 * failure becomes an EFileError built from a message, the path and errno. Each step that succeeds
 * calls done(), so the observer counts it. writeFile loops on write() until every byte is out,
 * optionally calls fsync, and checks close(). syncFiles reopens files written earlier and calls
 * fsync on them from up to eight threads. makeFolder syncs the parent folder so that the new entry
 * itself reaches disk. A step that fails throws before done(), so the observer never sees it.
 */
#include "library/FileSteps.h"

#include "platform/FileError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Converts the path to the 8-bit file name that the system calls take, using QFile::encodeName.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Closes a descriptor, keeping errno of what came before.
void closeKeepingErrno(int fd)
{
    // FileError::make is handed errno after closeKeepingErrno returns, so the error of the failed
    // write or fsync must survive close(), which may set errno itself.
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

} // namespace

void FileSteps::writeFile(const QString& path, const QByteArray& bytes, bool durable) const
{
    const QString what = QStringLiteral("Cannot create file");
    // O_TRUNC empties an existing file of that name, and O_CLOEXEC keeps the descriptor out of
    // child processes. The mode 0644 is reduced by the umask.
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw FileError::make(what, path, errno);
    qsizetype written = 0;
    // write() may write fewer bytes than asked, so the loop resumes at the offset reached. An
    // empty array writes nothing but still creates or empties the file.
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        // The write was interrupted by a signal before writing anything, so the same write is
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            closeKeepingErrno(fd);
            throw FileError::make(what, path, errno);
        }
        written += n;
    }
    // Without durable, the data may still be held in memory; a later syncFiles() brings it to
    // disk.
    if (durable && ::fsync(fd) != 0) {
        closeKeepingErrno(fd);
        throw FileError::make(what, path, errno);
    }
    // close() can report a deferred write error, so its result is checked as well.
    if (::close(fd) != 0)
        throw FileError::make(what, path, errno);
    done();
}

void FileSteps::syncFiles(const QStringList& paths) const
{
    // Each fsync waits for a journal commit of the file system; several waiting at once share
    // one.
    constexpr qsizetype Threads = 8;
    // Each thread has its own error slot, so no two threads write the same slot and no lock is
    // needed. A thread stops at its first error.
    std::vector<std::optional<EFileError>> errors(static_cast<size_t>(Threads));
    std::vector<std::thread> threads;
    // Thread t takes paths t, t+count, t+2·count and so on. With 3 paths, 3 threads each sync one.
    // With 20 paths, 8 threads sync 3, 3, 3, 3, 2, 2, 2 and 2. With no paths, no thread starts.
    const qsizetype count = std::min(Threads, paths.size());
    for (qsizetype t = 0; t < count; ++t)
        threads.emplace_back([&, t] {
            for (qsizetype i = t; i < paths.size() && !errors[static_cast<size_t>(t)]; i += count) {
                const int fd = ::open(native(paths[i]).constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 || ::fsync(fd) != 0)
                    errors[static_cast<size_t>(t)] =
                        FileError::make(QStringLiteral("Cannot write file"), paths[i], errno);
                // After a failed open there is nothing to close. After a failed fsync the file is
                // still closed, but errno was already captured above.
                if (fd >= 0)
                    ::close(fd);
            }
        });
    for (std::thread& t : threads)
        t.join();
    // An error is thrown only after every thread has joined, and it is the first by thread index,
    // not by time. The observer is then not called, even for files that did reach disk.
    for (const auto& e : errors)
        if (e)
            throw *e;
    // There is one observer call per file, all made on the calling thread after every sync
    // succeeded.
    for (qsizetype i = 0; i < paths.size(); ++i)
        done();
}

void FileSteps::syncFolder(const QString& path) const
{
    // O_DIRECTORY opens the folder itself, so the fsync below covers its entries: files created,
    // renamed or removed in it.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw FileError::make(QStringLiteral("Cannot open folder"), path, errno);
    if (::fsync(fd) != 0) {
        closeKeepingErrno(fd);
        throw FileError::make(QStringLiteral("Cannot write folder"), path, errno);
    }
    ::close(fd);
    done();
}

void FileSteps::makeFolder(const QString& path) const
{
    // mkdir fails with EEXIST when the folder already exists. The 0755 mode is reduced by the
    // umask.
    if (::mkdir(native(path).constData(), 0755) != 0)
        throw FileError::make(QStringLiteral("Cannot create folder"), path, errno);
    // The parent is synced so that the new entry is on disk. The one done() call of this step
    // comes from syncFolder.
    syncFolder(QFileInfo(path).absolutePath());
}

void FileSteps::rename(const QString& from, const QString& to) const
{
    // The error names the target, since this step creates `to`. The folder is not synced here;
    // that is a separate syncFolder step.
    if (std::rename(native(from).constData(), native(to).constData()) != 0)
        throw FileError::make(QStringLiteral("Cannot create file"), to, errno);
    done();
}

void FileSteps::removeFile(const QString& path) const
{
    if (::unlink(native(path).constData()) != 0)
        throw FileError::make(QStringLiteral("Cannot remove file"), path, errno);
    done();
}

void FileSteps::removeFolder(const QString& path) const
{
    if (::rmdir(native(path).constData()) != 0)
        throw FileError::make(QStringLiteral("Cannot remove folder"), path, errno);
    done();
}
