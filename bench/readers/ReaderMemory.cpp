// reader_memory KIND FILE: reads FILE with the program's reader of KIND (text: a text
// page into its rich-text box and the view's document, laid out; table: a grid of 13
// columns; picture: an imprinting picture, decoded) and prints the file's size, the
// growth of the process's peak memory and their ratio, or the reader's refusal.

#include "controls/GridModel.h"
#include "controls/GridTextFormat.h"
#include "controls/PictureModel.h"
#include "controls/RichTextLoader.h"
#include "controls/RichTextModel.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"
#include "ui/PictureView.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextEdit>

#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include <sys/resource.h>

namespace {

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: reader_memory text|table|picture FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    QTextEdit edit; // made before the baseline: its own cost is no reader's
    edit.resize(800, 600);
    const long before = peakKiB();
    try {
        if (kind == u"text") {
            RichTextModel box(u"JvRichEdit2"_qs);
            RichTextLoader::load(path, box);
            const long loaded = peakKiB();
            if (box.html())
                edit.setHtml(box.source());
            else
                edit.setPlainText(box.source());
            const long set = peakKiB();
            edit.document()->size(); // lays out the whole document, as showing it does in time
            std::printf("  %lld characters of HTML; peak memory +%.1f MB after the loader, +%.1f MB after "
                        "setting the view's document\n",
                        static_cast<long long>(box.source().size()), double(loaded - before) / 1024.0,
                        double(set - before) / 1024.0);
        } else if (kind == u"table") {
            GridModel grid(u"grid"_qs, std::vector<GridColumn>(13, GridColumn{u"c"_qs}));
            GridTextFormat::load(path, grid);
        } else if (kind == u"picture") {
            PictureModel picture(u"Image"_qs);
            picture.setImageData(readFileBytes(path));
            PictureView view(&picture);
            if (!view.refusal().isEmpty()) {
                std::printf("%s %s: refused: %s\n", argv[1], argv[2], qPrintable(view.refusal()));
                return 0;
            }
        } else {
            std::fprintf(stderr, "reader_memory: unknown kind %s\n", argv[1]);
            return 2;
        }
    } catch (const std::exception& e) {
        std::printf("%s %s: refused: %s\n", argv[1], argv[2], e.what());
        return 0;
    }
    const double size = double(QFileInfo(path).size());
    const double grown = double(peakKiB() - before) * 1024.0;
    std::printf("%s %s: %.1f MB file, peak memory +%.1f MB, %.1f times the file\n", argv[1], argv[2],
                size / 1e6, grown / 1e6, grown / size);
    return 0;
}
