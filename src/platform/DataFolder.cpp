#include "platform/DataFolder.h"

#include "platform/DataPaths.h"
#include "platform/FileError.h"
#include "platform/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/file.h>

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw EFileError(text.toStdString());
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Copies from into a temporary file beside target and renames it to target, which must not
// exist: a half-written copy never takes the real name, and the rename never replaces a
// file (a file that appeared at target meanwhile wins, and the copy goes).
void copyNew(const QString& from, const QString& target)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        fail(u"Cannot read %1."_qs.arg(native(from)));
    // Named and locked as SafeSave's temporaries, so a copy killed half-way is cleared away
    // at a later start or write in that folder.
    QTemporaryFile out(target + SafeSave::TemporaryMark.toString() + u"XXXXXX"_qs);
    if (!out.open())
        fail(u"Cannot write %1."_qs.arg(native(target)));
    ::flock(out.handle(), LOCK_EX);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            fail(u"Cannot copy %1 to %2."_qs.arg(native(from), native(target)));
    }
    // The user's copy is theirs to change, whatever the installed file allows.
    out.setPermissions(in.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    if (!out.flush())
        fail(u"Cannot write %1."_qs.arg(native(target)));
    if (out.rename(target))
        out.setAutoRemove(false); // it is no longer a temporary file
    else if (!QFileInfo::exists(target))
        fail(u"Cannot write %1."_qs.arg(native(target)));
}

} // namespace

DataFolder::Places DataFolder::fromProcess(const QString& given)
{
    return Places{given, QDir::currentPath(), qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath(),
                  QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../share/zelvora"_qs)};
}

bool DataFolder::holdsDataFiles(const QString& dir)
{
    return QFileInfo(DataPaths(dir).resolve(u"ZVdat"_qs)).isDir();
}

QString DataFolder::userFolder(const Places& places)
{
    const QString base =
        QDir::isAbsolutePath(places.xdgDataHome) ? places.xdgDataHome : places.home + u"/.local/share"_qs;
    return QDir::cleanPath(base + u"/zelvora"_qs);
}

DataFolder DataFolder::choose(const Places& places)
{
    if (!places.given.isEmpty()) {
        const QString path = QDir(places.current).absoluteFilePath(places.given);
        if (!QFileInfo(path).isDir())
            fail(u"The data folder %1 does not exist."_qs.arg(native(path)));
        return DataFolder(absoluteClean(path), Origin::Given);
    }
    if (holdsDataFiles(places.current))
        return DataFolder(absoluteClean(places.current), Origin::Current);

    const QString user = userFolder(places);
    if (QFileInfo(places.installed).isDir()) {
        fillIn(places.installed, user);
    } else if (!QFileInfo(user).isDir()) {
        fail(u"The data folder %1 does not exist, and there is no installed copy in %2 to make it from. "
             "Start the program in a folder that holds ZVdat, or name one with --data DIR."_qs.arg(
                 native(user), native(places.installed)));
    }
    return DataFolder(absoluteClean(user), Origin::User);
}

int DataFolder::fillIn(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!QDir().mkpath(to))
        fail(u"Cannot make the data folder %1."_qs.arg(native(to)));
    SafeSave::removeLeftovers(to);
    int copied = 0;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString target = to + u'/' + source.relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            if (!QDir().mkpath(target))
                fail(u"Cannot make the folder %1."_qs.arg(native(target)));
            SafeSave::removeLeftovers(target);
            continue;
        }
        const QFileInfo existing(target);
        if (existing.exists() || existing.isSymLink())
            continue;
        copyNew(entry.filePath(), target);
        ++copied;
    }
    return copied;
}
