/*
 * Replaces a file through a uniquely named, locked temporary beside it, and clears the temporaries
 * that killed writes left behind. The lock tells a leftover from a write still under way, since
 * removeLeftovers deletes only a temporary it can lock itself.
 */
#include "platform/SafeSave.h"

#include "platform/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int SuffixLength = 6;

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString randomSuffix()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < SuffixLength; ++i)
        suffix.append(QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]));
    return suffix;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool SafeSave::isTemporaryName(QStringView name)
{
    // For example, "sel.txt.zvtmp-a1B2c3" has 20 characters, so the mark must start at 20 - 6 - 7
    // = 7; a mark at 0, with no target name before it, is refused.
    const qsizetype mark = name.size() - SuffixLength - TemporaryMark.size();
    if (mark < 1 || name.mid(mark, TemporaryMark.size()) != TemporaryMark)
        return false;
    for (const QChar c : name.right(SuffixLength))
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

int SafeSave::removeLeftovers(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    // The glob only narrows the listing; isTemporaryName then checks for the exact pattern, with
    // the mark just before the six-character suffix.
    const QStringList names = dir.entryList({u"*"_qs + TemporaryMark.toString() + u"*"_qs},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isTemporaryName(name))
            continue;
        const QByteArray path = encoded(dir.filePath(name));
        // O_NOFOLLOW: a link of that name is not ours to follow; O_NONBLOCK: no pipe waits.
        const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // The lock is taken without waiting and is released when the descriptor closes after the
        // unlink.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // a write under way holds it
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

bool SafeSave::write(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    removeLeftovers(target.absolutePath());

    QByteArray temporary;
    int fd = -1;
    // O_EXCL makes a clash with an existing name fail with EEXIST, which is retried with a new
    // suffix up to 100 times; any other error ends the attempts.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = encoded(target.absoluteFilePath() + TemporaryMark.toString() + randomSuffix());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = reason(errno);
        return false;
    }
    const FileDescriptor file(fd);
    ::flock(fd, LOCK_EX); // a new file of our own: nobody else holds it
    const auto fail = [&](int code) {
        ::unlink(temporary.constData());
        *error = reason(code);
        return false;
    };
    struct stat old {};
    // Only a replaced regular file passes its permission bits on; a new target keeps the 0666 less
    // the umask that open gave it.
    if (::stat(encoded(target.absoluteFilePath()).constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    if (!writeAll(fd, bytes))
        return fail(errno ? errno : EIO);
    // The data is made durable before the rename, so the name never points at a file whose bytes
    // are not yet on disk.
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::rename(temporary.constData(), encoded(target.absoluteFilePath()).constData()) != 0)
        return fail(errno);
    return true;
}
