/*
 * Tests for choosing the data folder, plus the start-up message and the standard options that
 * share this test file. DataFolder::choose takes a set of Places and returns a folder with its
 * Origin. A given folder wins, then a current folder that holds a data folder, and otherwise the
 * user's folder is used. The user's folder lies under home/.local/share, or under XDG data home
 * when that is absolute. On first start it is filled from the installed copy; on later starts only
 * missing files are copied in, and leftover save temporaries are removed. Failures throw
 * EFileError naming the folder.
 */
#include "platform/DataFolder.h"
#include "app/DataFolderMessages.h"
#include "platform/FileError.h"
#include "platform/StandardOptions.h"
#include "platform/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestFiles::read;
using TestFiles::write;

// A home, a current folder without data and an installed copy with a library, a text
// page, a picture and an empty User folder.
class DataFolderTest : public ::testing::Test {
protected:
    // Each test gets a fresh QTemporaryDir, so files written by one test never reach another.
    DataFolderTest()
    {
        QDir(tmp.path()).mkpath(u"home"_qs);
        QDir(tmp.path()).mkpath(u"cwd"_qs);
        QDir(tmp.path()).mkpath(u"share/zelvora/User"_qs);
        write(installed(u"ZVdat/AAZV5q.zvp"_qs), "library");
        write(installed(u"ZVdat/AAZV5a.zvd"_qs), "about");
        write(installed(u"ZVPh/imp3.jpg"_qs), "picture");
    }

    QString path(const QString& rel) const { return tmp.path() + u'/' + rel; }
    QString installed(const QString& rel) const { return path(u"share/zelvora/"_qs + rel); }
    // The default user's folder, used whenever xdgDataHome is empty or relative.
    QString user(const QString& rel) const { return path(u"home/.local/share/zelvora/"_qs + rel); }

    DataFolder::Places places() const
    {
        // Only the current folder, home and installed copy are set here; tests that need a given
        // folder or XDG data home set those members themselves.
        return {{}, path(u"cwd"_qs), {}, path(u"home"_qs), path(u"share/zelvora"_qs)};
    }

    QTemporaryDir tmp;
};

} // namespace

TEST_F(DataFolderTest, FirstStartMakesTheUsersFolderLaterStartsKeepTheUsersFiles)
{
    const DataFolder first = DataFolder::choose(places());
    EXPECT_EQ(first.origin(), DataFolder::Origin::User);
    // Compared after QDir::cleanPath because the temporary path joined with "home/.local/..." need
    // not be in clean form.
    EXPECT_EQ(first.path(), QDir::cleanPath(path(u"home/.local/share/zelvora"_qs)));
    EXPECT_EQ(read(user(u"ZVdat/AAZV5q.zvp"_qs)), "library");
    EXPECT_EQ(read(user(u"ZVPh/imp3.jpg"_qs)), "picture");
    // The empty User folder is copied as a folder too, not only the files.
    EXPECT_TRUE(QFileInfo(user(u"User"_qs)).isDir());

    // The user changes one file, deletes another and saves a selection; an update changes
    // the installed library and adds a file.
    write(user(u"ZVdat/AAZV5a.zvd"_qs), "my about");
    QFile::remove(user(u"ZVPh/imp3.jpg"_qs));
    write(user(u"User/mine.txt"_qs), "selection");
    write(installed(u"ZVdat/AAZV5q.zvp"_qs), "new library");
    write(installed(u"ZVdat/AAZV5r.zvd"_qs), "reference");
    // A save killed before its rename left its temporary; the start clears it away.
    write(user(u"User/mine.txt.zvtmp-k1LLed"_qs), "selection, not renamed");

    const DataFolder second = DataFolder::choose(places());
    EXPECT_EQ(second.path(), first.path());
    EXPECT_EQ(read(user(u"ZVdat/AAZV5a.zvd"_qs)), "my about");
    // The user's copy keeps "library" although the installed one now says "new library": files
    // already present are never overwritten.
    EXPECT_EQ(read(user(u"ZVdat/AAZV5q.zvp"_qs)), "library");
    EXPECT_EQ(read(user(u"User/mine.txt"_qs)), "selection");
    // QDir::Hidden is included so a leftover temporary would be listed even if it counted as
    // hidden.
    EXPECT_EQ(QDir(user(u"User"_qs)).entryList(QDir::Files | QDir::Hidden), QStringList{u"mine.txt"_qs});
    // The deleted picture is back: a later start copies every installed file the user's folder
    // lacks, not only new ones.
    EXPECT_EQ(read(user(u"ZVPh/imp3.jpg"_qs)), "picture");
    EXPECT_EQ(read(user(u"ZVdat/AAZV5r.zvd"_qs)), "reference");
    // No temporary copy is left behind.
    EXPECT_EQ(QDir(user(u"ZVdat"_qs)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"AAZV5a.zvd"_qs, u"AAZV5q.zvp"_qs, u"AAZV5r.zvd"_qs}));
}

TEST_F(DataFolderTest, TheGivenFolderThenACurrentFolderWithDataComeFirst)
{
    DataFolder::Places p = places();
    // The installed copy uses "ZVdat"; "ZVDat" here still counts as a data folder.
    QDir(path(u"cwd"_qs)).mkpath(u"ZVDat"_qs); // either letter case
    const DataFolder current = DataFolder::choose(p);
    EXPECT_EQ(current.origin(), DataFolder::Origin::Current);
    EXPECT_EQ(current.path(), path(u"cwd"_qs));

    QDir(tmp.path()).mkpath(u"mine"_qs);
    // Resolved against the current folder: cwd/../mine is the "mine" folder beside it.
    p.given = u"../mine"_qs; // relative to the current folder
    const DataFolder given = DataFolder::choose(p);
    EXPECT_EQ(given.origin(), DataFolder::Origin::Given);
    EXPECT_EQ(given.path(), path(u"mine"_qs));
    // Neither made the user's folder.
    EXPECT_FALSE(QFileInfo::exists(user(QString())));
}

TEST_F(DataFolderTest, XdgDataHomeMovesTheUsersFolderOnlyWhenAbsolute)
{
    DataFolder::Places p = places();
    p.xdgDataHome = u"relative/share"_qs;
    // A relative XDG data home is ignored, so the default under home is used.
    EXPECT_EQ(DataFolder::userFolder(p), QDir::cleanPath(path(u"home/.local/share/zelvora"_qs)));
    p.xdgDataHome = path(u"xdg"_qs);
    EXPECT_EQ(DataFolder::userFolder(p), path(u"xdg/zelvora"_qs));
    EXPECT_EQ(DataFolder::choose(p).path(), path(u"xdg/zelvora"_qs));
    EXPECT_EQ(read(path(u"xdg/zelvora/ZVdat/AAZV5q.zvp"_qs)), "library");
}

TEST_F(DataFolderTest, AFolderThatCannotBeFoundOrMadeIsNamed)
{
    DataFolder::Places p = places();
    // A given folder that does not exist is not created; choose throws instead.
    p.given = path(u"nowhere"_qs);
    try {
        DataFolder::choose(p);
        FAIL() << "a missing given folder was accepted";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find(p.given.toStdString()), std::string::npos) << e.what();
    }

    // No installed copy and no user's folder yet.
    p = places();
    p.installed = path(u"no-share"_qs);
    try {
        DataFolder::choose(p);
        FAIL() << "a missing user's folder was accepted";
    } catch (const EFileError& e) {
        // With no installed copy to fill it from, a missing user's folder is an error whose
        // message names that folder.
        EXPECT_NE(std::string(e.what()).find("/.local/share/zelvora"), std::string::npos) << e.what();
    }
    // Once the user's folder exists it is used as it is.
    QDir().mkpath(user(QString()));
    // Once the folder exists, the missing installed copy no longer matters.
    EXPECT_EQ(DataFolder::choose(p).origin(), DataFolder::Origin::User);

    // The user's folder cannot be made: a file stands where it should be.
    p = places();
    p.xdgDataHome = path(u"blocked"_qs);
    write(path(u"blocked/zelvora"_qs), "not a folder");
    EXPECT_THROW(DataFolder::choose(p), EFileError);
    // The file in the way is left as it was.
    EXPECT_EQ(read(path(u"blocked/zelvora"_qs)), "not a folder");
}

TEST(DataFolderMessages, AStartupMessageNamesTheDataFolder)
{
    RecordingMessageBox box;
    DataFolderMessages messages(box, u"/home/ann/.local/share/zelvora"_qs);
    // The message gets a blank line and the data folder's path appended.
    messages.showMessage(u"Your program is not functional : Error 1024"_qs);
    EXPECT_EQ(box.messages, QStringList{u"Your program is not functional : Error 1024\n\n"
                                        "Data folder: /home/ann/.local/share/zelvora"_qs});
}

TEST(StandardOptions, HelpAndVersionAnywhereBeforeADoubleDash)
{
    // answer returns 0 after printing when -h, --help or --version appears before "--", and an
    // empty result with nothing printed otherwise. "--helpme" does not count, since the whole
    // argument must match.
    const char* usage = "usage: tool X\n";
    struct Case {
        std::vector<const char*> args;
        bool answered;
    };
    const Case cases[] = {
        {{"tool"}, false},
        {{"tool", "list", "dir"}, false},
        {{"tool", "--version"}, true},
        {{"tool", "list", "--help"}, true},
        {{"tool", "-h"}, true},
        {{"tool", "--", "--help"}, false},
        {{"tool", "--helpme"}, false},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const std::optional<int> done =
            StandardOptions::answer(static_cast<int>(c.args.size()), c.args.data(), "tool", usage);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(done.has_value(), c.answered) << c.args.back();
        EXPECT_EQ(done.value_or(0), 0);
        EXPECT_EQ(out.empty(), !c.answered) << out;
    }
    testing::internal::CaptureStdout();
    const char* version[] = {"tool", "--version"};
    StandardOptions::answer(2, version, "tool", usage);
    // --version prints the program name, a space, the version and a newline.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("tool ") + StandardOptions::version() + "\n");
}
