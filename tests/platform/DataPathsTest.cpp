/*
 * DataPaths resolves backslash-separated names inside a base folder and matches the data folder's
 * name in either letter case, so "ZVdat" on disk answers to "ZVDat" as well.
 */
#include "platform/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DataPaths, BothLetterCasesOfTheDataFolderNameOneFolder)
{
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(u"ZVdat"_qs);
    QFile f(tmp.filePath(u"ZVdat/AAZV5q.zvp"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    const DataPaths paths(tmp.path());
    EXPECT_TRUE(paths.exists(u"ZVdat\\AAZV5q.zvp"_qs));
    EXPECT_TRUE(paths.exists(u"ZVDat\\AAZV5q.zvp"_qs));
    EXPECT_EQ(paths.resolve(u"ZVDat\\AAZV5q.zvp"_qs), tmp.path() + u"/ZVdat/AAZV5q.zvp"_qs);
    // A missing file keeps its name as written, inside the folder found on disk.
    EXPECT_EQ(paths.resolve(u"ZVDat\\Zv00010.zvd"_qs), tmp.path() + u"/ZVdat/Zv00010.zvd"_qs);
    EXPECT_FALSE(paths.exists(u"ZVPh\\imp3.jpg"_qs));
}
