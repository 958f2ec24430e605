/*
 * Tests the grid text format. serialize writes UTF-16LE with a BOM, comma-separated quoted fields,
 * row numbers, True/False check texts and CR LF. decode reads either byte order, and parse fills a
 * grid from the text. save and load take it through files.
 */
#include "controls/GridTextFormat.h"
#include "controls/GridModel.h"
#include "platform/FileError.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

GridModel stepGrid()
{
    return GridModel(QStringLiteral("grid"), {{QStringLiteral("#"), ColumnKind::RowNumber},
                                              {QStringLiteral("Text")},
                                              {QStringLiteral("More")},
                                              {QStringLiteral("Check"), ColumnKind::CheckBox}});
}

// Writes each QChar as its low byte then its high byte, after an optional FF FE mark.
QByteArray utf16le(const QString& text, bool bom = true)
{
    QByteArray out;
    if (bom)
        out.append(char(0xFF)).append(char(0xFE));
    for (QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

} // namespace

TEST(GridTextFormat, FieldsRoundTripThroughQuotingAndLineBreaks)
{
    struct Case {
        QString text;
        QString written;
    } cases[] = {
        {u"plain"_qs, u"plain"_qs},
        {u"a,b"_qs, u"\"a,b\""_qs},
        {u"\""_qs, u"\"\"\"\""_qs},
        {u"say \"hi\""_qs, u"\"say \"\"hi\"\"\""_qs},
        {u"line1\r\nline2"_qs, u"line1|line2"_qs},
        {u""_qs, u""_qs},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridTextFormat::encodeField(c.text), c.written) << c.text.toStdString();
        GridModel g = stepGrid();
        g.addRow({QString(), c.text, u"x"_qs});
        GridModel back = stepGrid();
        // The full path from grid to bytes to text and back must give the same cells; line breaks
        // are written as "|" and restored as CR LF.
        GridTextFormat::parse(GridTextFormat::decode(GridTextFormat::serialize(g)), back);
        ASSERT_EQ(back.rowCount(), 1);
        EXPECT_EQ(back.cell(1, 0), c.text);
        EXPECT_EQ(back.cell(2, 0), u"x"_qs);
    }
}

TEST(GridTextFormat, WritesBomRowNumbersCheckTextsAndCrLf)
{
    GridModel g = stepGrid();
    g.addRow({QString(), u"a"_qs, u"b"_qs});
    g.addRow({QString(), u"c"_qs, QString(), u"True"_qs});
    const QByteArray bytes = GridTextFormat::serialize(g);
    // The row-number column is written as 1, 2, and an empty check cell is written as False.
    EXPECT_EQ(bytes, utf16le(u"1,a,b,False\r\n2,c,,True\r\n"_qs));
}

TEST(GridTextFormat, ReadingRules)
{
    GridModel g = stepGrid();
    // Surplus fields dropped, missing fields empty, check texts normalised, the row
    // number ignored, a bare "|" becomes CR LF.
    GridTextFormat::parse(u"9,a,b,TRUE,extra,more\r\n7,x\r\n5,p|q,,1\r\n5,,,yes\r\n"_qs, g);
    // Row numbers are renumbered from 1 whatever the file says. Among the check texts, "TRUE" and
    // "1" read as checked, while a missing field and "yes" read as unchecked.
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cell(0, 0), u"1"_qs);
    EXPECT_EQ(g.cell(1, 0), u"a"_qs);
    EXPECT_TRUE(g.checked(3, 0));
    EXPECT_EQ(g.cell(2, 1), QString());
    EXPECT_FALSE(g.checked(3, 1));
    EXPECT_EQ(g.cell(1, 2), u"p\r\nq"_qs);
    EXPECT_TRUE(g.checked(3, 2));
    EXPECT_FALSE(g.checked(3, 3));
}

TEST(GridTextFormat, LastLineWithoutCrLf)
{
    GridModel g = stepGrid();
    GridTextFormat::parse(u"1,a\r\n2,b"_qs, g);
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(1, 1), u"b"_qs);

    // A single field on the last line starts a row of its own.
    GridTextFormat::parse(u"1,a\r\nlonely"_qs, g);
    // The second parse replaces the rows of the first, so only two remain.
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(1, 0), u"a"_qs);
    EXPECT_EQ(g.cell(2, 0), QString());
}

TEST(GridTextFormat, DecodesByteOrderMarks)
{
    const QString text = u"1,\u00e9t\u00e9\r\n"_qs;
    QByteArray be;
    be.append(char(0xFE)).append(char(0xFF));
    for (QChar c : text)
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    EXPECT_EQ(GridTextFormat::decode(be), text);
    EXPECT_EQ(GridTextFormat::decode(utf16le(text)), text);
    // Without a mark, the bytes are read as little-endian.
    EXPECT_EQ(GridTextFormat::decode(utf16le(text, false)), text);
    // An odd trailing byte is ignored.
    EXPECT_EQ(GridTextFormat::decode(utf16le(text) + 'x'), text);
    EXPECT_EQ(GridTextFormat::decode(QByteArray()), QString());
}

TEST(GridTextFormat, SaveReplacesAtomicallyAndLoadReportsMissingFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.txt"_qs);
    GridModel g = stepGrid();
    g.addRow({QString(), u"one"_qs});
    GridTextFormat::save(path, g);
    g.setCell(1, 0, u"two"_qs);
    GridTextFormat::save(path, g);

    GridModel back = stepGrid();
    GridTextFormat::load(path, back);
    EXPECT_EQ(back.cell(1, 0), u"two"_qs);
    // After two saves only the target file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    EXPECT_THROW(GridTextFormat::load(dir.filePath(u"missing.txt"_qs), back), EFileError);
    // A failed load still leaves the grid emptied of its earlier rows.
    EXPECT_EQ(back.rowCount(), 0);

    // Saving into a folder that does not exist fails and writes nothing.
    EXPECT_THROW(GridTextFormat::save(dir.filePath(u"no/such/t.txt"_qs), g), EFileError);
}
