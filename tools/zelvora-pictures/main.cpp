// zelvora-pictures DIR: draws the imprinting pictures imp1.jpg, imp2.jpg and imp3.jpg into
// DIR. Runs on Qt's offscreen platform, so it needs no display.

#include "ImprintPictures.h"
#include "platform/StandardOptions.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

const char* const Usage = "usage: zelvora-pictures DIR\n"
                          "Draws the imprinting pictures imp1.jpg, imp2.jpg and imp3.jpg into DIR.\n";

} // namespace

int main(int argc, char** argv)
{
    if (const auto done = StandardOptions::answer(argc, argv, "zelvora-pictures", Usage))
        return *done;
    if (argc != 2) {
        std::fputs(Usage, stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString error = ImprintPictures::writeAll(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "zelvora-pictures: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
