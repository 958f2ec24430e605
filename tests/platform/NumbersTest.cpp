/*
 * Numbers reads and writes numbers with a point as the decimal separator, whatever the default
 * QLocale is. Parsing returns an empty result unless the whole text, apart from surrounding
 * spaces, is one finite number in range.
 */
#include "platform/Numbers.h"
#include "platform/FileError.h"

#include <QLocale>

#include <limits>

#include <gtest/gtest.h>

TEST(Numbers, PointIsTheSeparatorWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(Numbers::toDouble(u"528.5"), 528.5);
    EXPECT_EQ(Numbers::toDouble(u" +7 "), 7.0);
    EXPECT_FALSE(Numbers::toDouble(u"528,5"));
    EXPECT_FALSE(Numbers::toDouble(u""));
    EXPECT_FALSE(Numbers::toDouble(u"nan"));
    EXPECT_EQ(Numbers::toInt(u"42"), 42);
    EXPECT_FALSE(Numbers::toInt(u"4.2"));
    // Beyond the int range, so it is rejected rather than wrapped.
    EXPECT_FALSE(Numbers::toInt(u"99999999999"));
    EXPECT_EQ(Numbers::fixed(2.5, 1), u"2.5"_qs);
    EXPECT_EQ(Numbers::fixed(10, 1), u"10.0"_qs);
    EXPECT_EQ(Numbers::fixed(1000.005, 2), u"1000.00"_qs); // binary value below .005
    EXPECT_THROW(Numbers::toIntOrThrow(u"x"), EConvertError);
    QLocale::setDefault(QLocale::c());
}

// Only finite numbers that use the whole text are numbers.
TEST(Numbers, NoNumberUnlessFiniteAndWholeText)
{
    for (const char16_t* text : {u"nan", u"NaN", u"-nan", u"inf", u"-inf", u"infinity", u"1e999", u"-1e999",
                                 u"12abc", u"0x10", u"1,5", u"1 2", u"--1", u"+-1", u".", u"e5"})
        EXPECT_FALSE(Numbers::toDouble(text)) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"2147483648", u"-2147483649", u"1e3", u"12abc", u"nan", u"1.0"})
        EXPECT_FALSE(Numbers::toInt(text)) << QString::fromUtf16(text).toStdString();
    // The lowest int is accepted, while one below it, -2147483649, is rejected above.
    EXPECT_EQ(Numbers::toInt(u"-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(Numbers::toDouble(u"-0.5"), -0.5);
}
