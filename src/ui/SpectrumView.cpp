/*
 * Paints a TMMSpectrum model and keeps an accessible value for it. Every changed signal of the
 * model schedules a repaint and rewrites the spoken text. paintEvent draws the screen and scale
 * through MonitorFrame and MonitorAxes, then one mark per entry of Heights in the style chosen by
 * Kind. speak reads Levels to find the strongest column.
 */
#include "ui/SpectrumView.h"

#include "signal/TMMSpectrum.h"
#include "ui/Bindings.h"
#include "ui/MonitorAxes.h"
#include "ui/MonitorFrame.h"
#include "ui/MonitorSight.h"
#include "ui/PaintedAccessible.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

SpectrumView::SpectrumView(TMMSpectrum* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the screen covers every pixel
    PaintedAccessible::mark(this, QAccessible::Chart);
    connect(model, &ControlModel::changed, this, qOverload<>(&QWidget::update));
    speak();
    connect(model, &ControlModel::changed, this, &SpectrumView::speak);
    new MonitorSight(this, model); // the model is fed only while this view can be seen
}

// The scale, and the strongest column's frequency once there is a spectrum.
void SpectrumView::speak()
{
    // Half the sample rate, in kHz, is the top of the scale: a rate of 44100 gives "0 to 22.05
    // kHz". GainDb is passed negated.
    const QString scale = tr("0 to %1 kHz, %2")
                              .arg(m_model->SampleRate() / 2000.0)
                              .arg(MonitorAxes::levelSpan(-m_model->GainDb(), m_model->Range()));
    const std::vector<double>& levels = m_model->Levels();
    if (levels.empty()) {
        PaintedAccessible::setValue(this, scale);
        return;
    }
    // On ties the first maximum wins. The frequency spoken is the centre of that column on 0 to
    // half the sample rate: at 44100 Hz with 512 levels, peak index 10 gives 10.5 × 22050 / 512 ≈
    // 452 Hz, spoken as 0.5 kHz.
    const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
    const double hz = (double(peak) + 0.5) * m_model->SampleRate() / 2.0 / double(levels.size());
    PaintedAccessible::setValue(this, tr("%1, strongest near %2 kHz").arg(scale).arg(hz / 1000.0, 0, 'f', 1));
}

void SpectrumView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF screen(rect());
    MonitorFrame::paintScreen(p, screen, Bindings::toQColor(m_model->BackgroundColor, this),
                              Bindings::toQColor(m_model->GridColor, this), m_model->DrawGrid, false);
    QColor text = Bindings::toQColor(m_model->ForegroundColor, this);
    text.setAlpha(170);
    MonitorAxes::paintSpectrumScale(p, screen, m_model->SampleRate() / 2.0, -m_model->GainDb(),
                                    m_model->Range(),
                                    Bindings::toQColor(m_model->GridColor, this).lighter(150), text);
    const std::vector<int>& heights = m_model->Heights();
    // With no heights only the screen and the scale are drawn.
    if (heights.empty())
        return;
    const qreal columnWidth = screen.width() / qreal(heights.size());
    // Ten height units per unit of Range fill the screen height: a height of 200 px with Range 8
    // gives 2.5 px per unit.
    const qreal scale = screen.height() / (10.0 * m_model->Range());
    const qreal bottom = screen.bottom();
    QColor colour = Bindings::toQColor(m_model->ForegroundColor, this);
    p.setPen(QPen(colour, 1));
    for (size_t c = 0; c < heights.size(); ++c) {
        // x is floored to a pixel and moved half a pixel so the 1 px pen hits one pixel column.
        // Heights are rounded and at least 1 px, so a zero column still shows.
        const qreal x = std::floor(screen.left() + columnWidth * qreal(c)) + 0.5;
        const qreal h = std::max<qreal>(1.0, std::round(heights[c] * scale));
        // skBars fills a rectangle one pixel narrower than the column (at least 1 px wide), skDots
        // draws only the top point, and any other Kind draws a line from the bottom up.
        if (m_model->Kind == skBars)
            p.fillRect(QRectF(x - 0.5, bottom - h, std::max<qreal>(1.0, columnWidth - 1), h), colour);
        else if (m_model->Kind == skDots)
            p.drawPoint(QPointF(x, bottom - h + 0.5));
        else
            p.drawLine(QPointF(x, bottom + 0.5), QPointF(x, bottom - h + 0.5));
    }
}
