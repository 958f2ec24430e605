/*
 * Shows the model's image bytes as a picture. decode runs at construction and after every model
 * change. It skips the work when the bytes are unchanged; otherwise it either decodes them or
 * refuses when the pixel size read from the header exceeds the limit. paintEvent draws the refusal
 * note, nothing, or the image centred and shrunk to fit.
 */
#include "ui/PictureView.h"

#include "controls/PictureModel.h"
#include "ui/Bindings.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

PictureView::PictureView(PictureModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    Bindings::control(this, model);
    connect(model, &ControlModel::changed, this, [this] {
        decode();
        update();
    });
    decode();
}

QSize PictureView::sizeHint() const
{
    // Before any picture is decoded the hint is a fixed 144 × 169.
    return m_image.isNull() ? QSize(144, 169) : m_image.size();
}

void PictureView::decode()
{
    // Identical bytes that are not null skip decoding; null bytes always fall through, so the
    // reset below runs.
    if (m_decoded == m_model->imageData() && !m_decoded.isNull())
        return;
    m_decoded = m_model->imageData();
    m_image = QImage();
    m_refusal.clear();
    if (m_decoded.isEmpty())
        return;
    QBuffer buffer(&m_decoded);
    QImageReader reader(&buffer);
    // The reader takes the size from the header, so a picture can be refused without decoding its
    // pixels.
    const QSize size = reader.size();
    const qint64 pixelBytes = qint64(size.width()) * size.height() * 4;
    // The limit is the larger of 16 MiB and 20 times the file size. A 100 KB file gets 16 MiB, so
    // a 4000 × 3000 picture needing 48,000,000 bytes is refused; a 3 MiB file gets 62,914,560
    // bytes and the same picture is decoded.
    if (pixelBytes > std::max(MinPixelBytes, PixelBytesPerFileByte * m_decoded.size())) {
        m_refusal = QStringLiteral("The picture is too large to show (%1 × %2 pixels).")
                        .arg(size.width())
                        .arg(size.height());
        return;
    }
    m_image = reader.read();
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (!m_refusal.isEmpty()) {
        QPainter p(this);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_refusal);
        return;
    }
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize fit = m_image.size();
    // Only a picture larger than the widget is scaled, and only down; a smaller one is drawn at
    // its own size, centred.
    if (fit.width() > width() || fit.height() > height())
        fit.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
    p.drawImage(target, m_image);
}
