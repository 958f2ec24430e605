/*
 * Reads a whole regular file into memory after checking its kind and size through the open
 * descriptor, so the checks and the read concern the same file. The public reads differ only in
 * the limit and in how an oversize file is refused: with the system's "File too large" or with a
 * message naming its use.
 */
#include "platform/FileBytes.h"

#include "platform/FileDescriptor.h"
#include "platform/FileError.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileBytes {

namespace {

QByteArray readUpTo(const QString& path, qint64 maxBytes, QStringView use)
{
    const QString cannotOpen = QStringLiteral("Cannot open file");
    const QString cannotRead = QStringLiteral("Cannot read file");
    // O_NONBLOCK: opening a pipe without a writer must not wait.
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throw FileError::make(cannotOpen, path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw FileError::make(cannotRead, path, errno);
    if (S_ISDIR(st.st_mode))
        throw FileError::make(cannotOpen, path, EISDIR);
    if (!S_ISREG(st.st_mode))
        throw FileError::make(cannotOpen, path, QStringLiteral("Not a regular file"));
    // With no use named, an oversize file gets the system's text. With one, 20971520 bytes read as
    // a text page gives "20.0 MB is far more than a text page holds (at most 1 MB)."
    if (st.st_size > maxBytes && use.isEmpty())
        throw FileError::make(cannotRead, path, EFBIG);
    if (st.st_size > maxBytes)
        throw FileError::make(cannotRead, path,
                              QStringLiteral("%1 MB is far more than %2 holds (at most %3 MB).")
                                  .arg(double(st.st_size) / (1 << 20), 0, 'f', 1)
                                  .arg(use)
                                  .arg(maxBytes >> 20));

    // The buffer is sized from fstat, so a file that grew since then is read only up to that size.
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError::make(cannotRead, path, errno);
        if (n == 0)
            break; // the file shrank while it was read: what is there is its content
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

QByteArray read(const QString& path, qint64 maxBytes)
{
    return readUpTo(path, maxBytes, {});
}

QByteArray read(const QString& path, const Use& use)
{
    return readUpTo(path, use.maxBytes, use.name);
}

} // namespace FileBytes

QByteArray readFileBytes(const QString& path)
{
    return FileBytes::read(path);
}
