#include "controls/ErrorNotices.h"
#include "controls/Dispatcher.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

#include <QRandomGenerator>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString Lost = u"WaveOutWrite:\n\rThe sound output \"default\" stopped: No such device."_qs;

// Errors as the program raises them: through the dispatchers of the two channels.
struct Rig {
    void fail(Dispatcher& d, const QString& text)
    {
        d.run([&] { throw std::runtime_error(text.toStdString()); });
    }
    // Every notice the user sees, one OK after the other.
    QStringList read()
    {
        QStringList seen;
        while (!notices.empty()) {
            seen.append(notices.current());
            notices.dismiss();
        }
        return seen;
    }

    ErrorNotices notices;
    Dispatcher form{notices};
    Dispatcher channel1{notices, u"Channel 1"_qs};
    Dispatcher channel2{notices, u"Channel 2"_qs};
};

} // namespace

TEST(ErrorNotices, OneCauseOnBothChannelsIsOneNoticeNamingBoth)
{
    Rig rig;
    QSignalSpy changed(&rig.notices, &ErrorNotices::changed);
    rig.fail(rig.channel1, Lost);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rig.notices.current(),
              u"Channel 1:\nWaveOutWrite:\nThe sound output \"default\" stopped: No such device."_qs);
    // Channel 2 loses the server while the box is open: the same box names both.
    rig.fail(rig.channel2, Lost);
    rig.fail(rig.channel2, Lost);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(rig.notices.waiting(), 0);
    EXPECT_EQ(rig.read(),
              QStringList{u"Channel 1 and Channel 2:\nWaveOutWrite:\nThe sound output \"default\" "
                          "stopped: No such device."_qs});
    // After OK, a new failure is a new notice.
    rig.fail(rig.channel2, Lost);
    EXPECT_EQ(rig.read().size(), 1);
}

TEST(ErrorNotices, EveryOtherErrorIsShownOnceInOrder)
{
    Rig rig;
    rig.fail(rig.form, u"'x' is not a valid floating point value"_qs);
    rig.fail(rig.channel1, Lost);
    rig.fail(rig.form, u"Cannot open file"_qs);
    rig.fail(rig.channel2, Lost); // joins the waiting notice of its cause
    rig.fail(rig.form, u"'x' is not a valid floating point value"_qs);
    EXPECT_EQ(rig.notices.waiting(), 2);
    const QStringList seen = rig.read();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], u"'x' is not a valid floating point value"_qs);
    EXPECT_TRUE(seen[1].startsWith(u"Channel 1 and Channel 2:\n"_qs));
    EXPECT_EQ(seen[2], u"Cannot open file"_qs);
}

// 100 KB of random bytes in a field: the message quotes a short excerpt, and whatever an
// error holds, its notice has a few short lines.
TEST(ErrorNotices, ANoticeQuotesAnExcerptAndStaysSmall)
{
    QByteArray noise(100 * 1024, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    const QString field = QString::fromLatin1(noise);

    Rig rig;
    rig.fail(rig.form, QString::fromUtf8([&] {
                 try {
                     Numbers::toDoubleOrThrow(field);
                 } catch (const EConvertError& e) {
                     return std::string(e.what());
                 }
                 return std::string();
             }()));
    rig.fail(rig.form, u"\"sel.txt\" was not imported. Line 1: \""_qs + field + u"\""_qs);
    const QStringList seen = rig.read();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].size(), 1 + 60 + 1 + 1 + 36);
    EXPECT_TRUE(seen[0].contains(QChar(0x2026)));
    EXPECT_FALSE(seen[0].contains(u'\n'));
    for (const QString& notice : seen) {
        const QStringList lines = notice.split(u'\n');
        EXPECT_LE(lines.size(), ErrorNotices::MaxLines);
        for (const QString& line : lines)
            EXPECT_LE(line.size(), ErrorNotices::MaxLineLength + 1);
    }
}
