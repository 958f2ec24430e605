/*
 * Tests the RTF-to-HTML converter and the loader that tells RTF from plain text.
 * RtfToHtml::convert is checked through two helpers: shownText reduces its HTML to the visible
 * characters, and styleOf pulls out the inline style of the span that holds a given text. The
 * converter cases cover escapes, Unicode, skipped destinations, formatting carried by groups and
 * the colour table, and corrupt or random input, where only balanced paragraphs are demanded. The
 * loader cases cover byte-order marks, code-page fallback, and a missing file leaving the model
 * untouched.
 */
#include "controls/RichTextLoader.h"
#include "controls/RichTextModel.h"
#include "controls/RtfToHtml.h"
#include "platform/FileError.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

// The text the HTML shows, tags dropped and entities resolved.
QString shownText(const QString& html)
{
    // Order matters: "<br/></p>" is first collapsed to "</p>" so an empty paragraph yields one
    // newline, not two; each remaining break and paragraph end then becomes a newline before all
    // other tags are stripped.
    QString text = html;
    text.replace(u"<br/></p>"_qs, u"</p>"_qs); // an empty paragraph
    text.replace(QRegularExpression(u"<br/>"_qs), u"\n"_qs);
    text.replace(QRegularExpression(u"</p>\n?"_qs), u"\n"_qs);
    text.remove(QRegularExpression(u"<[^>]*>"_qs));
    text.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs).replace(u"&quot;"_qs, u"\""_qs);
    // "&amp;" is resolved last so that a literal "&amp;lt;" ends as "&lt;" and is not turned into
    // "<" a second time.
    text.replace(u"&amp;"_qs, u"&"_qs);
    return text;
}

// The style of the span that holds needle.
QString styleOf(const QString& html, const QString& needle)
{
    const qsizetype at = html.indexOf(needle);
    if (at < 0)
        return {};
    // Searches backwards from the needle for the nearest span opening, so the result runs from
    // that "<span style=" up to the needle and holds the style of the last span opened before it;
    // it is empty if either is missing.
    const qsizetype open = html.lastIndexOf(u"<span style=\""_qs, at);
    return open < 0 ? QString() : html.mid(open, at - open);
}

} // namespace

TEST(RtfToHtml, TextAndCharactersComeThrough)
{
    // Each case pairs raw RTF with the text it must show; every shown text ends in a newline
    // because the last paragraph is closed too.
    const struct {
        const char* rtf;
        const char16_t* shown;
    } cases[] = {
        {"{\\rtf1\\ansi Hello\\par World}", u"Hello\nWorld\n"},
        {"{\\rtf1 a\\line b\\tab c}", u"a\nb\tc\n"},
        {"{\\rtf1 caf\\'e9 \\'80 \\'93q\\'94}", u"caf\u00e9 \u20ac \u201cq\u201d\n"},
        {"{\\rtf1 \\u8364?x \\uc2\\u-3913??y \\uc0\\u233 z}", u"\u20acx \uf0b7y \u00e9z\n"},
        {"{\\rtf1 \\{braces\\} \\\\ a\\~b \\emdash\\bullet}", u"{braces} \\ a\u00a0b \u2014\u2022\n"},
        {"{\\rtf1 <tag> & \"q\"}", u"<tag> & \"q\"\n"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator Writer;}{\\info{\\title T}}shown}", u"shown\n"},
        {"{\\rtf1 a\\unknownword42 b{\\*\\unknowndest hidden}c}", u"abc\n"},
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", u"link\n"},
        {"{\\rtf1 one\\par\\par three}", u"one\n\nthree\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(RtfToHtml::convert(c.rtf)), QString::fromUtf16(c.shown)) << c.rtf;
}

TEST(RtfToHtml, FormattingFollowsGroupsAndTheColourTable)
{
    // Entry 0 of the colour table is empty, so \cf2 picks the blue entry; \fs32 counts
    // half-points, giving 16pt.
    const QString html =
        RtfToHtml::convert("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                           "\\qc{\\b\\fs32 Big}{\\i It}\\ul U\\ul0 N \\cf2 Blue\\cf0 \\b B\\b0 "
                           "\\par\\pard L}");
    EXPECT_TRUE(styleOf(html, u"Big"_qs).contains(u"font-weight:bold;"_qs));
    EXPECT_TRUE(styleOf(html, u"Big"_qs).contains(u"font-size:16pt;"_qs));
    EXPECT_TRUE(styleOf(html, u"It"_qs).contains(u"font-style:italic;"_qs));
    EXPECT_FALSE(styleOf(html, u"It"_qs).contains(u"font-weight:bold;"_qs)); // the group ended
    EXPECT_TRUE(styleOf(html, u"U"_qs).contains(u"text-decoration:underline;"_qs));
    EXPECT_FALSE(styleOf(html, u"N "_qs).contains(u"underline"_qs));
    EXPECT_TRUE(styleOf(html, u"Blue"_qs).contains(u"color:#0000ff;"_qs));
    // The needle "B<" matches only a "B" directly before a tag, so it finds the lone bold B and
    // not "Big" or "Blue".
    EXPECT_FALSE(styleOf(html, u"B"_qs + QChar(u'<')).contains(u"color"_qs));
    // \qc sets the first paragraph's alignment; the \pard after \par resets it to left, while the
    // character format (\b0 here) carries on into the span of L.
    EXPECT_TRUE(html.startsWith(u"<p style=\"margin:0; white-space:pre-wrap; text-align:center\">"_qs));
    // Both forms are accepted, with or without the space after \pard reaching the text.
    EXPECT_TRUE(html.contains(u"text-align:left\"><span style=\"font-weight:normal;\"> L"_qs) ||
                html.contains(u"text-align:left\"><span style=\"font-weight:normal;\">L"_qs));
}

TEST(RtfToHtml, CorruptInputNeverFails)
{
    // Each input is truncated, unbalanced or carries an out-of-range number; conversion must still
    // return HTML with as many closing as opening paragraph tags.
    const char* const cases[] = {
        "{\\rtf1 {{{ unbalanced",
        "{\\rtf1 }}}}} too many } closed",
        "{\\rtf1 truncated \\'4",
        "{\\rtf1 truncated \\'",
        "{\\rtf1 \\u",
        "{\\rtf1 \\u-",
        "{\\rtf1 \\uc99999999999999999999\\u65 x",
        "{\\rtf1 \\fs99999999999999999999999 big",
        "{\\rtf1 \\cf99 no such colour",
        "{\\rtf1 \\",
        "{\\rtf1 \\'zz bad hex",
        "{\\rtf1{\\colortbl\\red",
    };
    for (const char* c : cases) {
        const QString html = RtfToHtml::convert(c);
        EXPECT_EQ(html.count(u"<p "_qs), html.count(u"</p>"_qs)) << c;
    }
    // A cut-off hex escape may either keep its one digit as text or drop it.
    EXPECT_TRUE(shownText(RtfToHtml::convert("{\\rtf1 truncated \\'4")).startsWith(u"truncated 4"_qs) ||
                shownText(RtfToHtml::convert("{\\rtf1 truncated \\'4")).startsWith(u"truncated "_qs));

    // Groups nested 100000 deep must still yield their text and the text after the last closing
    // brace.
    const QByteArray deep =
        "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " after}";
    EXPECT_EQ(shownText(RtfToHtml::convert(deep)), u"deep after\n"_qs);

    // A fixed seed makes the 2000 random rounds the same on every run.
    std::mt19937 random(580917);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, 9);
    const char alphabet[] = "{}\\'u0123456789abcdefrtfparb-*; ";
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = "{\\rtf1 ";
        // Lengths run from 0 to 510 bytes, always even.
        const int length = byte(random) * 2;
        for (int i = 0; i < length; ++i)
            bytes.append(pick(random) < 3 ? static_cast<char>(byte(random))
                                          : alphabet[byte(random) % (sizeof alphabet - 1)]);
        const QString html = RtfToHtml::convert(bytes);
        // ASSERT stops at the first failing round, and the hex dump lets that input be replayed.
        ASSERT_EQ(html.count(u"<p "_qs), html.count(u"</p>"_qs)) << bytes.toHex().toStdString();
    }
}

TEST(RichTextLoader, TellsRtfFromPlainTextAndDecodesPlainText)
{
    // A null text skips the text check; it is used where the bytes are RTF and only the html flag
    // matters.
    const struct {
        QByteArray bytes;
        bool html;
        const char16_t* text;
    } cases[] = {
        {"{\\rtf1 Rich}", true, nullptr},
        {" {\\rtf1 not at the start", false, u" {\\rtf1 not at the start"},
        {"plain \xc3\xa9t\xc3\xa9", false, u"plain \u00e9t\u00e9"},
        {"\xEF\xBB\xBFwith mark", false, u"with mark"},
        {QByteArray("\xFF\xFEh\0i\0", 6), false, u"hi"},
        {QByteArray("\xFE\xFF\0h\0i", 6), false, u"hi"},
        {"\x93old\x94 code page \xe9", false, u"\u201cold\u201d code page \u00e9"},
        {"", false, u""},
    };
    for (const auto& c : cases) {
        const RichTextLoader::Document doc = RichTextLoader::decode(c.bytes);
        EXPECT_EQ(doc.html, c.html) << c.bytes.toHex().toStdString();
        if (c.text) {
            EXPECT_EQ(doc.text, QString::fromUtf16(c.text)) << c.bytes.toHex().toStdString();
        }
    }
}

TEST(RichTextLoader, AMissingFileRaisesAndLeavesTheBox)
{
    RichTextModel box(u"JvRichEdit2"_qs);
    // The document is set first so the test can show that a failed load leaves it as it was.
    box.setDocument(u"before"_qs, false);
    // The load must throw EFileError before it touches the model.
    EXPECT_THROW(RichTextLoader::load(u"/nonexistent/AAZV5t.zvd"_qs, box), EFileError);
    EXPECT_EQ(box.source(), u"before"_qs);
}
