#include "ui/SpectrumView.h"

#include "signal/TMMSpectrum.h"
#include "ui/Bindings.h"
#include "ui/MonitorFrame.h"
#include "ui/MonitorSight.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

SpectrumView::SpectrumView(TMMSpectrum* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the screen covers every pixel
    connect(model, &ControlModel::changed, this, qOverload<>(&QWidget::update));
    new MonitorSight(this, model); // the model is fed only while this view can be seen
}

void SpectrumView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF screen(rect());
    MonitorFrame::paintScreen(p, screen, Bindings::toQColor(m_model->BackgroundColor, this),
                              Bindings::toQColor(m_model->GridColor, this), m_model->DrawGrid, false);
    const std::vector<int>& heights = m_model->Heights();
    if (heights.empty())
        return;
    const qreal columnWidth = screen.width() / qreal(heights.size());
    const qreal scale = screen.height() / (10.0 * m_model->Range());
    const qreal bottom = screen.bottom();
    QColor colour = Bindings::toQColor(m_model->ForegroundColor, this);
    p.setPen(QPen(colour, 1));
    for (size_t c = 0; c < heights.size(); ++c) {
        const qreal x = std::floor(screen.left() + columnWidth * qreal(c)) + 0.5;
        const qreal h = std::max<qreal>(1.0, std::round(heights[c] * scale));
        if (m_model->Kind == skBars)
            p.fillRect(QRectF(x - 0.5, bottom - h, std::max<qreal>(1.0, columnWidth - 1), h), colour);
        else if (m_model->Kind == skDots)
            p.drawPoint(QPointF(x, bottom - h + 0.5));
        else
            p.drawLine(QPointF(x, bottom + 0.5), QPointF(x, bottom - h + 0.5));
    }
}
