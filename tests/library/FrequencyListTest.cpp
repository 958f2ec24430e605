// Plain frequency lists, the text encodings of files from outside, and how a channel's file
// is told apart.
#include "library/FrequencyList.h"
#include "library/ChannelFile.h"
#include "library/Selection.h"
#include "library/SelectionError.h"
#include "platform/TextDecoding.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only frequency and minutes are compared here; line numbers and the timed flag are checked
// separately where they matter.
struct Expected {
    double hz;
    int minutes;
};

// Keeps the order of the parsed values and drops their line and timed fields.
std::vector<Expected> valuesOf(const FrequencyList::Result& r)
{
    std::vector<Expected> out;
    for (const FrequencyList::Value& v : r.values)
        out.push_back({v.hz, v.minutes});
    return out;
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.hz == b.hz && a.minutes == b.minutes;
}

void PrintTo(const Expected& e, std::ostream* os)
{
    *os << e.hz << " Hz " << e.minutes << " min";
}

// Writes each UTF-16 code unit as two bytes, low byte first unless bigEndian, with no byte order
// mark. For example, Ω (U+03A9) becomes A9 03, or 03 A9 big-endian.
QByteArray utf16(const QString& text, bool bigEndian = false)
{
    QByteArray out;
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}

} // namespace

TEST(FrequencyList, TheFormsOfALine)
{
    const struct {
        const char16_t* line;
        std::vector<Expected> values; // the default is 5 minutes
    } cases[] = {
        {u"728", {{728, 5}}},
        {u"728 3", {{728, 3}}},
        {u"728, 3 min", {{728, 3}}},
        {u"728=180s", {{728, 3}}},
        {u"20000 Hz 2m", {{20000, 2}}},
        {u"95.5 hz 90 sec", {{95.5, 2}}}, // 1.5 minutes rounded up
        {u"728, 880, 787", {{728, 5}, {880, 5}, {787, 5}}},
        {u"728;880\t787 Hz", {{728, 5}, {880, 5}, {787, 5}}},
        {u"728 Hz 3", {{728, 5}, {3, 5}}}, // not two bare numbers: both are frequencies
        {u"  1.5h 440  # a comment, 3 min", {{440, 90}}},
        {u"0.1 h 440", {{440, 6}}}, // 0.1 h is six minutes, not a hair more
        {u".5 10s", {{0.5, 1}}},
        {u"22000 6000", {{22000, 6000}}},
        {u"+440HZ 30S", {{440, 1}}},
        {u"1e3", {{1000, 5}}},
        {u"# only a comment", {}},
        {u" \t ", {}},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        // Every line is parsed with a default of 5 minutes. Worked examples: 90 sec is 1.5 minutes
        // and rounds up to 2, and 1.5h is 90 minutes. In 728 Hz 3 the unit marks 728 as a
        // frequency, so the bare 3 is one too. Text after # is dropped.
        const FrequencyList::Result r = FrequencyList::parse(line, 5);
        // gtest builds the streamed message only on failure, so front() is reached only when
        // refused is not empty.
        EXPECT_TRUE(r.refused.empty())
            << line.toStdString() << ": " << r.refused.front().reason.toStdString();
        EXPECT_EQ(valuesOf(r), c.values) << line.toStdString();
    }
}

TEST(FrequencyList, RefusedLinesSayWhyAndTheOthersStay)
{
    const struct {
        const char16_t* line;
        const char16_t* reason;
    } cases[] = {
        {u"abc", u"\"abc\" is not a number"},
        {u"nan", u"\"nan\" is not a number"},
        {u"inf 3", u"\"inf\" is not a number"},
        {u"728 3 apples", u"\"apples\" is not a number"},
        {u"728,5", u""}, // a frequency and five minutes, not 728.5
        {u"1e308", u"\"1e308\" is outside 0.1 to 22000 Hz"},
        {u"1e999", u"\"1e999\" is outside 0.1 to 22000 Hz"},
        {u"-728", u"\"-728\" is outside 0.1 to 22000 Hz"},
        {u"0.05", u"\"0.05\" is outside 0.1 to 22000 Hz"},
        {u"22000.01 Hz", u"\"22000.01 Hz\" is outside 0.1 to 22000 Hz"},
        {u"728 0", u"the duration \"0\" is outside 1 to 6000 minutes (rounded up to whole minutes)"},
        {u"728 0 s", u"the duration \"0 s\" is outside"},
        {u"728 -3 min", u"the duration \"-3 min\" is outside"},
        {u"728 101h", u"the duration \"101h\" is outside"},
        {u"728 1 min 2 min", u"two durations, \"1 min\" and \"2 min\""},
        {u"728 880 3 min", u"a duration, \"3 min\", beside 2 frequencies"},
        {u"3 min", u"a duration, \"3 min\", without a frequency"},
        {u"Hz 728", u"\"Hz\" follows no number"},
        {u"728 Hz Hz", u"\"Hz\" follows no number"},
        {u"1.2.3", u"\"1.2.3\" is not a number"},
        {u"\u00a0728\u00a0", u""}, // a no-break space separates too
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        const FrequencyList::Result r = FrequencyList::parse(u"440\n"_qs + line + u"\r\n880 2\n"_qs, 5);
        const QString reason = QString::fromUtf16(c.reason);
        // An empty reason means the line must be accepted. 728,5 is a frequency and its minutes,
        // and a line framed by no-break spaces still parses.
        if (reason.isEmpty()) {
            EXPECT_TRUE(r.refused.empty()) << line.toStdString();
            continue;
        }
        ASSERT_EQ(r.refused.size(), 1u) << line.toStdString();
        EXPECT_EQ(r.refused[0].line, 2);
        EXPECT_EQ(r.refused[0].text, line);
        // Reasons are compared by prefix, so a short expectation such as the duration "0 s" is
        // outside stands for the full message with its range.
        EXPECT_TRUE(r.refused[0].reason.startsWith(reason)) << r.refused[0].reason.toStdString();
        EXPECT_EQ(valuesOf(r), (std::vector<Expected>{{440, 5}, {880, 2}})) << line.toStdString();
        EXPECT_EQ(r.values[1].line, 3);
        EXPECT_TRUE(r.values[1].timed);
        EXPECT_FALSE(r.values[0].timed);
    }
}

TEST(FrequencyList, AListFarBeyondASelectionIsRefusedWhole)
{
    // Exactly maxLines lines are taken, and one more throws. A single line with one frequency
    // beyond Selection::maxEntries also throws, with the message below.
    EXPECT_THROW(FrequencyList::parse(u"440\n"_qs.repeated(FrequencyList::maxLines + 1), 3), ESelectionError);
    EXPECT_EQ(FrequencyList::parse(u"440\n"_qs.repeated(FrequencyList::maxLines), 3).values.size(),
              size_t(FrequencyList::maxLines));
    const QString wide = u"440 "_qs.repeated(Selection::maxEntries + 1);
    try {
        FrequencyList::parse(wide, 3);
        ADD_FAILURE() << "taken";
    } catch (const ESelectionError& e) {
        EXPECT_STREQ(e.what(), "The list holds more than 20000 frequencies; a selection holds at most 20000");
    }
    // A long line is quoted short.
    const FrequencyList::Result r = FrequencyList::parse(u"x"_qs.repeated(1000), 3);
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_EQ(r.refused[0].text.size(), 61);
    EXPECT_LT(r.refused[0].reason.size(), 60);
}

// Every encoding an editor writes, with and without its mark, reads as the same list.
TEST(FrequencyList, ReadsUtf8AndUtf16WithAndWithoutTheMark)
{
    QTemporaryDir dir;
    // The Ω in the comment makes the bytes differ between encodings. 880 has no duration, so it
    // takes the 4 minutes passed to read.
    const QString text = u"# Ωmega list\r\n728 3\r\n95.5 hz 90 sec\r\n880\r\n"_qs;
    const std::vector<Expected> expected{{728, 3}, {95.5, 2}, {880, 4}};
    const struct {
        const char* name;
        QByteArray bytes;
        TextDecoding::Encoding encoding;
    } cases[] = {
        {"UTF-8", text.toUtf8(), TextDecoding::Encoding::Utf8},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8(), TextDecoding::Encoding::Utf8},
        {"UTF-16 LE with mark", "\xFF\xFE" + utf16(text), TextDecoding::Encoding::Utf16LE},
        {"UTF-16 LE without mark", utf16(text), TextDecoding::Encoding::Utf16LE},
        {"UTF-16 BE with mark", "\xFE\xFF" + utf16(text, true), TextDecoding::Encoding::Utf16BE},
    };
    // Each case must be detected, decoded to the same text, and then read from a file that is
    // truncated and rewritten for every case.
    for (const auto& c : cases) {
        EXPECT_EQ(TextDecoding::detect(c.bytes).encoding, c.encoding) << c.name;
        EXPECT_EQ(TextDecoding::decode(c.bytes), text) << c.name;
        QFile f(dir.filePath(u"list.txt"_qs));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(valuesOf(FrequencyList::read(f.fileName(), 4)), expected) << c.name;
    }

    // Bytes that are no text: the line is named; so is a file far too large.
    const struct {
        QByteArray bytes;
        const char* message;
    } refused[] = {
        {"440\n880\n\xC3\x28 3\n", "Line 3 is not UTF-8 or UTF-16 text"},
        {"\xFF\x00\x81\x92", "Line 1 is not UTF-8 or UTF-16 text"},
        {"440\n\xE2\x82", "Line 2 is not UTF-8 or UTF-16 text"}, // cut short
        {QByteArray(FrequencyList::maxFileBytes + 1, '\n'),
         "8.0 MB is far more than a frequency list holds (at most 8 MB)."},
    };
    for (const auto& c : refused) {
        QFile f(dir.filePath(u"bad.txt"_qs));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        try {
            FrequencyList::read(f.fileName(), 3);
            ADD_FAILURE() << c.message;
        } catch (const ESelectionError& e) {
            // Only the ending is compared, so any text before the message does not matter.
            EXPECT_TRUE(QString::fromStdString(e.what()).endsWith(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST(ChannelFile, TheFirstLineWithTextTellsWhatAFileIs)
{
    using K = ChannelFile::Kind;
    const struct {
        const char16_t* text;
        K kind;
    } cases[] = {
        {u"728.00,3,0.00,0.00,0,0,0,0,0,False,True\r\n", K::StepList},
        {u"\r\n728,3,0,0,0,0,0,0,0,,\r\n", K::StepList},
        {u"01-00010,\"Headache, acute\",2.5,2\r\n", K::Selection},
        {u"00-80000,Custom Frequency,3,728.00\r\n", K::Selection},
        {u"728, 880, 787, 900\n", K::FrequencyList},
        {u"728 Hz, 880 Hz, 787 Hz, 900 Hz\n", K::FrequencyList},
        {u"# 1,2,3,4,5,6,7,8,9,10,11\n728, 3 min\n", K::FrequencyList},
        {u"728\n01-00010,Alpha,1,1\n", K::FrequencyList},
        {u"", K::FrequencyList},
    };
    // Worked examples: an 11-field comma line is a step list, even after a blank line and with
    // empty last fields. A dd-ddddd code with three more fields is a selection. A commented first
    // line, a bare frequency before a selection line, and empty text all give a frequency list.
    for (const auto& c : cases)
        EXPECT_EQ(ChannelFile::kindOf(QString::fromUtf16(c.text)), c.kind)
            << QString::fromUtf16(c.text).toStdString();
}
