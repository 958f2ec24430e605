/*
 * Draws the three imprinting pictures with QPainter on fixed-size images and saves them as JPEG.
 * Each public picture function hands a lambda to framed(), which fills the paper, draws the
 * rounded border, runs the lambda and then writes the caption on top. The lambdas build their
 * scenes from disk(), bottle() and arrowHead() in pixel coordinates, with y growing downward.
 * writeAll() checks for a JPEG writer, creates the folder and saves the pictures in table order
 * through writeJpeg(), which uses a QSaveFile so that a name is replaced only by a complete file.
 */
#include "ImprintPictures.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cmath>
#include <numbers>

namespace {

const QColor Paper(250, 248, 240);
const QColor Ink(40, 48, 64);
const QColor Glass(120, 180, 210);
const QColor Liquid(70, 140, 190);
const QColor DiskTop(206, 206, 0);
const QColor DiskSide(150, 150, 20);
const QColor Arrow(200, 60, 50);

// A framed picture with a caption under the drawing that draw() makes.
template <typename Draw> QImage framed(const QString& caption, Draw draw)
{
    QImage image(ImprintPictures::Width, ImprintPictures::Height, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 2));
    p.drawRoundedRect(QRectF(3, 3, ImprintPictures::Width - 6, ImprintPictures::Height - 6), 14, 14);
    // The drawing runs before the caption is set up, so the caption is painted over anything the
    // lambda puts in the bottom band, which spans y 286 to 326 of the 338-pixel-high image.
    draw(p);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Ink);
    p.drawText(QRectF(0, ImprintPictures::Height - 52, ImprintPictures::Width, 40), Qt::AlignCenter, caption);
    p.end();
    return image;
}

// The imprinter disk seen slightly from above, centred on (cx, cy).
void disk(QPainter& p, double cx, double cy, double rx)
{
    const double ry = rx * 0.32;
    const double depth = rx * 0.22;
    QPainterPath side;
    side.moveTo(cx - rx, cy);
    side.lineTo(cx - rx, cy + depth);
    // The side band goes down the left edge, along the lower half of an ellipse shifted down by
    // depth (Qt angles from 180 through 270, the bottom, to 360), up the right edge, and back
    // along the lower half of the top ellipse. The top ellipse drawn next covers its upper rim.
    side.arcTo(QRectF(cx - rx, cy + depth - ry, 2 * rx, 2 * ry), 180, 180);
    side.lineTo(cx + rx, cy);
    side.arcTo(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), 0, -180);
    p.setPen(QPen(Ink, 2));
    p.setBrush(DiskSide);
    p.drawPath(side);
    p.setBrush(DiskTop);
    p.drawEllipse(QPointF(cx, cy), rx, ry);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink.lighter(180), 1.5));
    for (double k : {0.72, 0.46, 0.2})
        p.drawEllipse(QPointF(cx, cy), rx * k, ry * k);
}

// A bottle standing with its base centred on (cx, base), h high.
void bottle(QPainter& p, double cx, double base, double h)
{
    // For h = 100 the body is 42 wide and the neck 16; the shoulder sits 62 and the neck top 88
    // above the base. The cap drawn from base - h with height 0.12h therefore ends exactly at the
    // neck top.
    const double w = h * 0.42;
    const double neck = w * 0.38;
    const double shoulder = base - h * 0.62;
    const double neckTop = base - h * 0.88;
    QPainterPath body;
    body.moveTo(cx - w / 2, base - 6);
    body.quadTo(cx - w / 2, base, cx - w / 2 + 6, base);
    body.lineTo(cx + w / 2 - 6, base);
    body.quadTo(cx + w / 2, base, cx + w / 2, base - 6);
    body.lineTo(cx + w / 2, shoulder);
    body.cubicTo(cx + w / 2, shoulder - h * 0.12, cx + neck / 2, shoulder - h * 0.12, cx + neck / 2,
                 shoulder - h * 0.18);
    body.lineTo(cx + neck / 2, neckTop);
    body.lineTo(cx - neck / 2, neckTop);
    body.lineTo(cx - neck / 2, shoulder - h * 0.18);
    body.cubicTo(cx - neck / 2, shoulder - h * 0.12, cx - w / 2, shoulder - h * 0.12, cx - w / 2, shoulder);
    body.closeSubpath();
    p.setPen(QPen(Ink, 2));
    p.setBrush(Glass);
    p.drawPath(body);
    // The liquid inside, up to just below the shoulder.
    p.setPen(Qt::NoPen);
    p.setBrush(Liquid);
    p.drawRoundedRect(QRectF(cx - w / 2 + 4, shoulder + h * 0.08, w - 8, base - shoulder - h * 0.08 - 4), 4,
                      4);
    // Cap.
    p.setPen(QPen(Ink, 2));
    p.setBrush(Ink.lighter(150));
    p.drawRect(QRectF(cx - neck / 2 - 2, base - h, neck + 4, h * 0.12));
    // Label.
    p.setBrush(Paper);
    p.drawRect(QRectF(cx - w / 2 + 6, base - h * 0.42, w - 12, h * 0.2));
}

void arrowHead(QPainter& p, QPointF tip, double angle, double size)
{
    // angle is the heading in y-down coordinates. The two back corners sit size pixels behind the
    // tip, 0.45 rad to either side of the heading.
    const QPointF a = tip - QPointF(std::cos(angle - 0.45), std::sin(angle - 0.45)) * size;
    const QPointF b = tip - QPointF(std::cos(angle + 0.45), std::sin(angle + 0.45)) * size;
    p.setPen(Qt::NoPen);
    p.setBrush(Arrow);
    p.drawPolygon(QPolygonF({tip, a, b}));
}

bool writeJpeg(const QImage& image, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(90);
    if (!writer.write(image)) {
        error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

QImage ImprintPictures::place()
{
    return framed(QStringLiteral("Place on disk"), [](QPainter& p) {
        disk(p, Width / 2.0, 226, 104);
        bottle(p, Width / 2.0, 122, 100);
        // Straight down onto the centre of the disk.
        p.setPen(QPen(Arrow, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(Width / 2.0, 134), QPointF(Width / 2.0, 196));
        // The head points down (pi/2) with its tip at y 220. Its back corners lie about 26·cos
        // 0.45 ≈ 23.4 px higher, near y 197, which is where the shaft ending at 196 meets them.
        arrowHead(p, QPointF(Width / 2.0, 220), std::numbers::pi / 2, 26);
    });
}

QImage ImprintPictures::swing()
{
    return framed(QStringLiteral("Swing clockwise"), [](QPainter& p) {
        const QPointF centre(Width / 2.0, 150);
        const double r = 112;
        // A circle of motion run clockwise from the upper right round to the upper left,
        // with the arrow head at its end. Qt counts arc angles counter-clockwise; a negative
        // span runs clockwise.
        const double startDeg = 60;
        const double spanDeg = -300;
        p.setPen(QPen(Arrow, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), int(startDeg * 16),
                  int(spanDeg * 16));
        // Worked example: end is -240°, so arcEnd is centre + (-0.5, -0.866)·112, at the upper
        // left. The heading is (0.866, -0.5), up and to the right, which gives the head an angle
        // of -30°, placed 18 px beyond the arc's end.
        const double end = (startDeg + spanDeg) * std::numbers::pi / 180;
        const QPointF arcEnd = centre + QPointF(std::cos(end), -std::sin(end)) * r;
        const QPointF heading(std::sin(end), std::cos(end)); // clockwise tangent, y down
        arrowHead(p, arcEnd + heading * 18, std::atan2(heading.y(), heading.x()), 26);
        bottle(p, centre.x(), centre.y() + 58, 120);
    });
}

QImage ImprintPictures::idle()
{
    return framed(QStringLiteral("Ready"), [](QPainter& p) {
        disk(p, Width / 2.0 - 28, 210, 96);
        bottle(p, Width / 2.0 + 92, 232, 104);
    });
}

QString ImprintPictures::writeAll(const QString& folder)
{
    // This is checked before anything is created, so a missing plugin leaves the disk untouched.
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        return QStringLiteral("this Qt has no JPEG writer (the imageformats plugin "
                              "libqjpeg.so of libqt6gui6 is missing)");
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    const QDir dir(folder);
    const std::pair<const char*, QImage (*)()> pictures[] = {
        {"imp1.jpg", &ImprintPictures::place},
        {"imp2.jpg", &ImprintPictures::swing},
        {"imp3.jpg", &ImprintPictures::idle},
    };
    QString error;
    // The table sets the writing order. On a failure, the files already written stay in place and
    // the later ones are not attempted.
    for (const auto& [name, draw] : pictures) {
        if (!writeJpeg(draw(), dir.filePath(QString::fromLatin1(name)), error))
            return error;
    }
    return {};
}
