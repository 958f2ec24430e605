#pragma once

#include <QImage>
#include <QString>

// The three pictures of the imprinting page, drawn from scratch:
//   imp1.jpg  the bottle being placed on the imprinter disk,
//   imp2.jpg  the bottle being swung clockwise,
//   imp3.jpg  the idle picture: disk and bottle side by side, ready.
// Drawing needs a QGuiApplication (for the captions' fonts); call from its thread.
class ImprintPictures {
public:
    static constexpr int Width = 288;
    static constexpr int Height = 338;

    static QImage place(); // imp1
    static QImage swing(); // imp2
    static QImage idle();  // imp3

    // Writes imp1.jpg, imp2.jpg and imp3.jpg as JPEG into folder, creating it when
    // missing. Each file is written aside and renamed into place. Returns an empty text
    // on success, else what failed (the first failure stops the run).
    static QString writeAll(const QString& folder);
};
