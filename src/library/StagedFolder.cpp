#include "library/StagedFolder.h"

#include "controls/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

StagedFolder::StagedFolder(QString target) : m_target(QDir::cleanPath(std::move(target)))
{
    const QFileInfo info(m_target);
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        throw EFileError(QStringLiteral("Cannot create folder \"%1\"").arg(parent).toStdString());
    m_staging = std::make_unique<QTemporaryDir>(parent + u'/' + info.fileName() + QStringLiteral(".new-XXXXXX"));
    if (!m_staging->isValid())
        throw EFileError(QStringLiteral("Cannot create folder \"%1\". %2")
                             .arg(m_staging->path(), m_staging->errorString())
                             .toStdString());
}

StagedFolder::~StagedFolder() = default;

QString StagedFolder::filePath(const QString& name) const { return m_staging->filePath(name); }

void StagedFolder::commit(const QStringList& names)
{
    if (!QDir().mkpath(m_target))
        throw EFileError(QStringLiteral("Cannot create folder \"%1\"").arg(m_target).toStdString());
    for (const QString& name : names) {
        const QString to = m_target + u'/' + name;
        // rename(2) replaces an existing file in one step, which QFile::rename does not do.
        if (std::rename(QFile::encodeName(filePath(name)).constData(), QFile::encodeName(to).constData()) != 0)
            throw EFileError(
                QStringLiteral("Cannot create file \"%1\". %2").arg(to, QString::fromLocal8Bit(std::strerror(errno))).toStdString());
    }
}
