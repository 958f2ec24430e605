#include "platform/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, HighControlRangeMapsAsTheCodePageDoes)
{
    // Bytes 0x80 to 0x9F; the five unassigned bytes stand for the control characters of the
    // same value.
    const QString expected = QStringLiteral(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    ASSERT_EQ(expected.size(), 32);
    QByteArray bytes;
    for (int b = 0x80; b <= 0x9F; ++b)
        bytes.append(static_cast<char>(b));

    EXPECT_EQ(Windows1252::toUnicode(bytes), expected);
    EXPECT_EQ(Windows1252::fromUnicode(expected), bytes);
}

TEST(Windows1252, AsciiAndLatin1RangeKeepTheirValues)
{
    QByteArray bytes;
    for (int b = 0; b < 0x80; ++b)
        bytes.append(static_cast<char>(b));
    for (int b = 0xA0; b <= 0xFF; ++b)
        bytes.append(static_cast<char>(b));
    const QString text = Windows1252::toUnicode(bytes);
    EXPECT_EQ(text, QString::fromLatin1(bytes));
    EXPECT_EQ(Windows1252::fromUnicode(text), bytes);
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral(u"aĀb"), "a?b"},       {QStringLiteral(u"中文"), "??"},
        {QStringLiteral(u"x😀y"), "x?y"},       // a surrogate pair is one character
        {QString(QChar(0xD800)) + u'z', "?z"}, // a lone surrogate
        {QStringLiteral(u"\u0080"), "?"},      // 0x80 means the euro sign, not U+0080
        {QStringLiteral(u"é€"), "\xE9\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Windows1252::fromUnicode(c.text), c.bytes) << c.text.toStdString();
}
