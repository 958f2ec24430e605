/*
 * Carries out the staged-folder commit with POSIX calls. The constructor makes a uniquely named
 * staging folder beside the target with mkdtemp and holds an flock on it for the object's life,
 * and write() puts each file there through FileSteps. commit() locks the target's parent, checks
 * the target, syncs the staged data, writes the COMMIT record, then runs finish() to rename the
 * files in. finishUnfinished() shares finish(): it scans the parent for leftover staging folders,
 * skips those a living object still locks, and either completes them from their record or removes
 * them.
 */
#include "library/StagedFolder.h"

#include "platform/FileBytes.h"
#include "platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// First line of a COMMIT record; readRecord refuses a file that does not start with exactly this
// line.
const char* const RecordHeader = "zelvora staged commit 1";

// Staging folders are named "<target name>.new-" plus the six characters mkdtemp fills in;
// finishUnfinished finds them by this prefix and that length.
QString stagingPrefix(const QString& target)
{
    return QFileInfo(target).fileName() + QStringLiteral(".new-");
}

// An flock on a folder for the life of the object. Blocking, or trying once.
class FolderLock {
public:
    // With wait false, a missing folder or one already locked leaves held() false instead of
    // throwing; this is how recovery tells a live run's staging folder apart.
    FolderLock(const QString& path, bool wait)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0 && !wait && errno == ENOENT)
            return; // gone meanwhile
        if (m_fd < 0)
            throw FileError::make(QStringLiteral("Cannot open folder"), path, errno);
        int rc;
        // flock is retried when a signal interrupts it; LOCK_NB makes the non-waiting case fail at
        // once with EWOULDBLOCK.
        do
            rc = ::flock(m_fd, LOCK_EX | (wait ? 0 : LOCK_NB));
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            // errno is saved first because close may overwrite it.
            const int err = errno;
            ::close(m_fd);
            m_fd = -1;
            if (!wait && err == EWOULDBLOCK)
                return;
            throw FileError::make(QStringLiteral("Cannot lock folder"), path, err);
        }
    }
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return m_fd >= 0; }
    // Hands the descriptor over (closing it releases the lock).
    int take() { return std::exchange(m_fd, -1); }
    void release()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    int m_fd = -1;
};

// Refuses a name that is empty, "." or "..", or that holds a slash or a NUL, so every name stays a
// single entry inside its folder.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// Header line, then one name per line, each ending in a newline, so the text always ends in "\n".
QByteArray record(const QStringList& names)
{
    QByteArray out(RecordHeader);
    out += '\n';
    for (const QString& n : names)
        out += n.toUtf8() + '\n';
    return out;
}

// The names of a commit record; EFileError when it is not one of ours.
QStringList readRecord(const QString& path)
{
    // Since a record ends in a newline, split yields an empty last element, and the names are the
    // lines between the header and it. The read is capped at 64 MiB.
    const QList<QByteArray> lines = FileBytes::read(path, qint64(64) << 20).split('\n');
    QStringList names;
    QSet<QString> seen;
    bool ok = lines.size() >= 2 && lines.first() == RecordHeader && lines.last().isEmpty();
    for (qsizetype i = 1; ok && i + 1 < lines.size(); ++i) {
        const QString name = QString::fromUtf8(lines[i]);
        // One bad or repeated name rejects the whole record, so finish never renames from an
        // unchecked name.
        ok = isPlainName(name) && !seen.contains(name);
        seen.insert(name);
        names.append(name);
    }
    if (!ok)
        throw FileError::make(QStringLiteral("Cannot read file"), path,
                              QStringLiteral("Not a commit record of this program"));
    return names;
}

// Removes a staging folder and what it holds.
void removeStaging(const QString& staging, const FileSteps& steps)
{
    const QDir dir(staging);
    for (const QFileInfo& e :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Real subfolders are removed whole; files and symbolic links, links to folders included,
        // are removed as entries, so a link's target is not followed.
        if (e.isDir() && !e.isSymLink()) {
            if (!QDir(e.filePath()).removeRecursively())
                throw FileError::make(QStringLiteral("Cannot remove folder"), e.filePath(), EACCES);
        } else {
            steps.removeFile(e.filePath());
        }
    }
    steps.removeFolder(staging);
}

// The second half of a commit, from a written record on: moves what is still staged into the
// target, brings the target to disk, removes the record and the staging folder. Safe to run
// again after it was cut anywhere.
void finish(const QString& staging, const QString& target, const QStringList& names, const FileSteps& steps)
{
    // Each step skips work already done: a name already moved is no longer a file in staging, so a
    // second run after a cut continues where the first stopped.
    if (!QFileInfo(target).isDir())
        steps.makeFolder(target);
    for (const QString& name : names) {
        const QString from = staging + u'/' + name;
        if (QFileInfo(from).isFile())
            steps.rename(from, target + u'/' + name);
    }
    // The target is synced before COMMIT goes, so the renames are on disk before the record that
    // could redo them is removed.
    steps.syncFolder(target);
    steps.removeFile(staging + u'/' + StagedFolder::commitRecordName());
    removeStaging(staging, steps);
}

} // namespace

// The target is made absolute and clean, so the staging prefix and the parent lock resolve the
// same way whatever the current folder.
StagedFolder::StagedFolder(QString target, FileSteps steps)
    : m_target(QDir::cleanPath(QFileInfo(target).absoluteFilePath())), m_steps(std::move(steps))
{
    const QString parent = QFileInfo(m_target).absolutePath();
    if (!QDir().mkpath(parent))
        throw FileError::make(QStringLiteral("Cannot create folder"), parent, errno ? errno : EACCES);
    QByteArray pattern = QFile::encodeName(parent + u'/' + stagingPrefix(m_target) + u"XXXXXX"_qs);
    if (!::mkdtemp(pattern.data()))
        throw FileError::make(QStringLiteral("Cannot create folder"), QFile::decodeName(pattern), errno);
    m_staging = QFile::decodeName(pattern);
    // The staging lock is taken before any file is written; if locking fails, the new folder is
    // removed so nothing is left for recovery.
    try {
        FolderLock lock(m_staging, true);
        m_lock = lock.take();
    } catch (...) {
        QDir(m_staging).removeRecursively();
        throw;
    }
}

StagedFolder::~StagedFolder()
{
    // Once COMMIT is written the staging folder is kept even if finish failed, so finishUnfinished
    // can complete it; closing the descriptor releases the staging lock.
    if (!m_done && !m_recorded)
        QDir(m_staging).removeRecursively();
    if (m_lock >= 0)
        ::close(m_lock);
}

// A repeated name reports EEXIST and an invalid one EINVAL; m_names keeps the write order that the
// record and the renames follow.
void StagedFolder::write(const QString& name, const QByteArray& bytes)
{
    if (!isPlainName(name) || m_names.contains(name))
        throw FileError::make(QStringLiteral("Cannot create file"), m_staging + u'/' + name,
                              isPlainName(name) ? EEXIST : EINVAL);
    m_steps.writeFile(m_staging + u'/' + name, bytes, false);
    m_names.append(name);
}

void StagedFolder::commit()
{
    // Held for the whole commit, so recoveries and other commits beside the same target wait their
    // turn.
    const FolderLock lock(QFileInfo(m_target).absolutePath(), true);

    // Everything that can be checked beforehand, before anything is replaced.
    const QFileInfo target(m_target);
    if (target.exists() && !target.isDir())
        throw FileError::make(QStringLiteral("Cannot create folder"), m_target, ENOTDIR);
    // Write and search rights on an existing target are checked before anything is moved.
    if (target.exists() && ::access(QFile::encodeName(m_target).constData(), W_OK | X_OK) != 0)
        throw FileError::make(QStringLiteral("Cannot write folder"), m_target, errno);
    for (const QString& name : std::as_const(m_names)) {
        const QFileInfo old(m_target + u'/' + name);
        // A real folder in the target under a staged name would make its rename fail midway, so it
        // is refused now; a symbolic link there is allowed, since rename replaces the link itself.
        if (old.isDir() && !old.isSymLink())
            throw FileError::make(QStringLiteral("Cannot replace file"), old.filePath(), EISDIR);
    }

    // The staged files' data on disk, then their entries, then the record that makes them the
    // new set.
    QStringList staged;
    staged.reserve(m_names.size());
    for (const QString& name : std::as_const(m_names))
        staged.append(m_staging + u'/' + name);
    m_steps.syncFiles(staged);
    m_steps.syncFolder(m_staging);
    const QString recordPath = m_staging + u'/' + commitRecordName();
    // The record is written under a .tmp name and renamed, so a COMMIT file is either absent or
    // complete.
    m_steps.writeFile(recordPath + u".tmp"_qs, record(m_names));
    m_steps.rename(recordPath + u".tmp"_qs, recordPath);
    m_steps.syncFolder(m_staging);
    // From here the destructor keeps the staging folder, and an exception from finish leaves it
    // for recovery.
    m_recorded = true;

    finish(m_staging, m_target, m_names, m_steps);
    m_done = true;
}

void StagedFolder::finishUnfinished(const QString& target, const FileSteps& steps)
{
    // Uses the same absolute, clean form as the constructor, so prefix and parent match the
    // folders it made.
    const QString absolute = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    const QString parent = QFileInfo(absolute).absolutePath();
    const QString prefix = stagingPrefix(absolute);
    QStringList found;
    // Candidates are real folders named by the prefix plus six characters; symbolic links are
    // skipped.
    for (const QFileInfo& e : QDir(parent).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!e.isSymLink() && e.fileName().size() == prefix.size() + 6 &&
            e.fileName().startsWith(prefix, Qt::CaseInsensitive))
            found.append(e.filePath());
    // The parent lock is taken only when there is something to recover.
    if (found.isEmpty())
        return;

    const FolderLock lock(parent, true);
    for (const QString& staging : std::as_const(found)) {
        // A lock taken here means no living object owns this staging folder; it is released at the
        // end of each pass, after finish or removal.
        FolderLock inUse(staging, false);
        if (!inUse.held())
            continue; // a live run's
        const QString recordPath = staging + u'/' + commitRecordName();
        if (QFileInfo(recordPath).isFile())
            finish(staging, absolute, readRecord(recordPath), steps);
        else
            removeStaging(staging, steps);
    }
}
