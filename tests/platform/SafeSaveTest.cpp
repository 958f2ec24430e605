#include "platform/SafeSave.h"
#include "platform/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using TestFiles::read;
using TestFiles::write;

TEST(SafeSave, TemporaryNamesAreRecognisedByTheirWholePattern)
{
    for (const char16_t* name : {u"sel.txt.zvtmp-a1B2c3", u"x.zvtmp-000000", u".hidden.zvtmp-abcdef"})
        EXPECT_TRUE(SafeSave::isTemporaryName(QString::fromUtf16(name)))
            << QString::fromUtf16(name).toStdString();
    for (const char16_t* name :
         {u"sel.txt", u"sel.txt.a1B2c3", u"sel.txt.zvtmp-a1B2c", u"sel.txt.zvtmp-a1B2c34",
          u"sel.txt.zvtmp-a1B2c!", u".zvtmp-abcdef", u"sel.txt.zvtmp-abcdef.txt"})
        EXPECT_FALSE(SafeSave::isTemporaryName(QString::fromUtf16(name)))
            << QString::fromUtf16(name).toStdString();
}

// A save killed between writing and renaming left its complete temporary beside the old
// file; the next save into that folder removes it, and touches nothing else: not the
// user's files that look alike, not a folder of that name, not the temporary of a save
// that is still under way (it holds its lock).
TEST(SafeSave, NextWriteRemovesLeftoversOfKilledWritesOnly)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    write(dir.filePath(u"sel.txt"_qs), "old");
    write(dir.filePath(u"sel.txt.zvtmp-Ab3dE9"_qs), "complete but never renamed");
    write(dir.filePath(u"other.txt.zvtmp-000001"_qs), "another killed save");
    const QStringList users{u"sel.txt.Ab3dE9"_qs, u"notes.zvtmp-12345"_qs, u"notes.zvtmp-123456.bak"_qs};
    for (const QString& name : users)
        write(dir.filePath(name), "the user's");
    dir.mkpath(u"folder.zvtmp-abcdef"_qs);
    const QString running = dir.filePath(u"sel.txt.zvtmp-RUNNIN"_qs);
    write(running, "half");
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    QString error;
    ASSERT_TRUE(SafeSave::write(dir.filePath(u"sel.txt"_qs), "new", &error)) << error.toStdString();
    ::close(held);

    EXPECT_EQ(read(dir.filePath(u"sel.txt"_qs)), "new");
    QStringList expected = users;
    expected << u"folder.zvtmp-abcdef"_qs << u"sel.txt"_qs << u"sel.txt.zvtmp-RUNNIN"_qs;
    expected.sort();
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);

    // Once the lock is gone, the start-up clean-up takes that one too.
    EXPECT_EQ(SafeSave::removeLeftovers(dir.path()), 1);
    EXPECT_FALSE(QFile::exists(running));
}

TEST(SafeSave, AReplacedFileKeepsItsPermissionsAndAFailedWriteLeavesNothing)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(u"sel.txt"_qs);
    write(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QString error;
    ASSERT_TRUE(SafeSave::write(path, "new", &error));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // The target is a folder: the rename fails, the folder stays and no temporary is left.
    const QString folder = tmp.filePath(u"taken"_qs);
    QDir().mkpath(folder + u"/inside"_qs);
    EXPECT_FALSE(SafeSave::write(folder, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{u"sel.txt"_qs, u"taken"_qs}));
    EXPECT_FALSE(SafeSave::write(tmp.filePath(u"missing/sel.txt"_qs), "x", &error));
}
