// Every reader of outside files against files absurd for its use: each refuses with the
// system's own words, naming the file and why, before it takes memory for the content;
// a file of a sensible size for the use is read. (What the readers take for a file they
// accept is measured in bench/readers.)

#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "controls/RichTextLoader.h"
#include "controls/RichTextModel.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A file of `size` bytes that begin with head (the rest zeros, sparse on disk).
QString makeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& head, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(head) != head.size() || !f.resize(size))
        ADD_FAILURE() << "cannot make " << name.toStdString();
    return path;
}

QByteArray repeated(const QByteArray& unit, qint64 size)
{
    QByteArray out;
    out.reserve(size);
    while (out.size() + unit.size() <= size)
        out.append(unit);
    return out;
}

QString readWith(const std::function<void(const QString&)>& reader, const QString& path)
{
    try {
        reader(path);
    } catch (const EFileError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

TEST(BoundedReaders, EachRefusesWhatIsAbsurdForItsUseAndReadsASensibleFile)
{
    RichTextModel box(u"JvRichEdit2"_qs);
    GridModel grid(u"grid"_qs, std::vector<GridColumn>(13, GridColumn{u"c"_qs}));
    const auto text = [&](const QString& p) { RichTextLoader::load(p, box); };
    const auto table = [&](const FileBytes::Use& use) {
        return [&grid, use](const QString& p) { GridTextFormat::load(p, grid, 0, use); };
    };
    const auto picture = [](const QString& p) { FileBytes::read(p, FileBytes::Picture); };
    const QByteArray rtf("{\\rtf1\\ansi ");
    const QByteArray grid16("\xFF\xFE", 2);
    const QByteArray paragraph("\\pard\\b Heading\\b0  and an ordinary line of the text page.\\par\n");

    struct Case {
        const char* what;
        std::function<void(const QString&)> reader;
        QByteArray head;
        qint64 size;
        const char* refusal; // nullptr: read
    };
    const std::vector<Case> cases = {
        // The 20 MB rich-text Training text that blocked the window for 14 s.
        {"text page of 20 MB", text, rtf, 20 << 20,
         "20.0 MB is far more than a text page holds (at most 1 MB)."},
        {"text page just above 1 MB", text, rtf, (1 << 20) + 1, "a text page holds"},
        {"rich text of empty paragraphs only", text, rtf + repeated("\\par", 1000000), 0,
         "more HTML than its size allows"},
        {"text page of 1000000 bytes of paragraphs", text, rtf + repeated(paragraph, 1000000) + "}", 0,
         nullptr},
        {"table of 5 MB", table(FileBytes::Table), grid16, 5 << 20,
         "a table of the program holds (at most 4 MB)."},
        {"table of blank lines", table(FileBytes::Table), grid16 + repeated(QByteArray("\n\0", 2), 2 << 20),
         0, "Too many rows for the file's size"},
        {"steps of 5 MB", table(FileBytes::Steps), grid16, 5 << 20, "the steps of a program holds"},
        {"library of 300 MB", table(FileBytes::Library), grid16, qint64(300) << 20,
         "the program library holds"},
        {"picture of 9 MB", picture, QByteArray("\xFF\xD8\xFF", 3), 9 << 20,
         "a picture holds (at most 8 MB)."},
        {"picture of 1 MB", picture, QByteArray("\xFF\xD8\xFF", 3), 1 << 20, nullptr},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("file%1.zvd").arg(++n);
        const QString path = makeFile(dir, name, c.head, c.size ? c.size : c.head.size());
        const QString refusal = readWith(c.reader, path);
        if (!c.refusal) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Cannot read file \"%1\". ").arg(path)))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }
    EXPECT_EQ(grid.rowCount(), 0); // a refused table leaves its grid empty
}
