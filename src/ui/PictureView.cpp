#include "ui/PictureView.h"

#include "controls/PictureModel.h"
#include "ui/Bindings.h"

#include <QPainter>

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
    return m_image.isNull() ? QSize(144, 169) : m_image.size();
}

void PictureView::decode()
{
    if (m_decoded == m_model->imageData() && !m_decoded.isNull())
        return;
    m_decoded = m_model->imageData();
    m_image = m_decoded.isEmpty() ? QImage() : QImage::fromData(m_decoded);
}

void PictureView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize fit = m_image.size();
    if (fit.width() > width() || fit.height() > height())
        fit.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
    p.drawImage(target, m_image);
}
