/*
 * Checks that Numbers parses and formats with a point under a German default locale, rejects
 * comma, empty, non-finite or out-of-range text, and that toIntOrThrow throws EConvertError.
 */
#include "controls/FileError.h"
#include "controls/Numbers.h"

#include <QLocale>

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
    EXPECT_FALSE(Numbers::toInt(u"99999999999"));
    EXPECT_EQ(Numbers::fixed(2.5, 1), u"2.5"_qs);
    EXPECT_EQ(Numbers::fixed(10, 1), u"10.0"_qs);
    EXPECT_EQ(Numbers::fixed(1000.005, 2), u"1000.00"_qs); // binary value below .005
    EXPECT_THROW(Numbers::toIntOrThrow(u"x"), EConvertError);
    // Restores the C locale so later tests in the process do not run under German.
    QLocale::setDefault(QLocale::c());
}
