#include "library/StagedFolder.h"

#include "controls/FileError.h"
#include "library/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path)
{
    throw EFileError(QStringLiteral("%1 \"%2\". %3")
                         .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))
                         .toStdString());
}

// Flushes a folder (and with syncfs the whole file system it is on) to disk.
void syncFolder(const QString& path, bool wholeFileSystem)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Cannot open folder"), path);
    const int rc = wholeFileSystem ? ::syncfs(fd) : ::fsync(fd);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    if (rc != 0)
        fail(QStringLiteral("Cannot write folder"), path);
}

} // namespace

StagedFolder::StagedFolder(QString target) : m_target(QDir::cleanPath(std::move(target)))
{
    const QFileInfo info(m_target);
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        fail(QStringLiteral("Cannot create folder"), parent);
    m_staging =
        std::make_unique<QTemporaryDir>(parent + u'/' + info.fileName() + QStringLiteral(".new-XXXXXX"));
    if (!m_staging->isValid())
        throw EFileError(QStringLiteral("Cannot create folder \"%1\". %2")
                             .arg(m_staging->path(), m_staging->errorString())
                             .toStdString());
}

StagedFolder::~StagedFolder() = default;

void StagedFolder::write(const QString& name, const QByteArray& bytes)
{
    PlainFile::write(m_staging->filePath(name), bytes);
    m_names.append(name);
}

void StagedFolder::commit()
{
    // Every file's data is on disk before any of them replaces an old one: one flush of
    // the file system instead of one per file.
    syncFolder(m_staging->path(), true);
    if (!QDir().mkpath(m_target))
        fail(QStringLiteral("Cannot create folder"), m_target);
    for (const QString& name : std::as_const(m_names)) {
        const QString from = m_staging->filePath(name);
        const QString to = m_target + u'/' + name;
        // rename(2) replaces an existing file in one step, which QFile::rename does not do.
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            fail(QStringLiteral("Cannot create file"), to);
    }
    syncFolder(m_target, false);
}
