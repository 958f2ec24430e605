/*
 * Paints an oscilloscope model and keeps an accessible text for it. The constructor connects the
 * model's changed signal twice, once to repaint and once to refresh the spoken value. It hands
 * visibility tracking to a MonitorSight parented to this view. paintEvent draws the screen in the
 * model's colours, then the time span when the sample rate is known, then the trace stretched over
 * the full width and height.
 */
#include "ui/OscopeView.h"

#include "signal/TMMOscope.h"
#include "ui/Bindings.h"
#include "ui/MonitorAxes.h"
#include "ui/MonitorFrame.h"
#include "ui/MonitorSight.h"
#include "ui/PaintedAccessible.h"

#include <QPainter>
#include <QPolygonF>

OscopeView::OscopeView(TMMOscope* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the screen covers every pixel
    PaintedAccessible::mark(this, QAccessible::Chart);
    connect(model, &ControlModel::changed, this, qOverload<>(&QWidget::update));
    // The spoken value is "no signal" for an empty trace, otherwise for example "signal over 2.54
    // ms". setValue announces only texts that differ from the last one.
    const auto speak = [this] {
        PaintedAccessible::setValue(this, m_model->Trace().empty() ? tr("no signal")
                                                                   : tr("signal over %1").arg(span()));
    };
    speak();
    connect(model, &ControlModel::changed, this, speak);
    new MonitorSight(this, model); // the model is fed only while this view can be seen
}

QString OscopeView::span() const
{
    // The span is Points / SampleRate seconds. For example, 1024 points at 44100 Hz is 0.02322 s,
    // shown as "23.2 ms". A rate of 0 gives "0 ms" instead of a division by zero.
    return MonitorAxes::timeSpan(m_model->SampleRate() > 0 ? double(m_model->Points()) / m_model->SampleRate()
                                                           : 0);
}

void OscopeView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF screen(rect());
    MonitorFrame::paintScreen(p, screen, Bindings::toQColor(m_model->BackgroundColor, this),
                              Bindings::toQColor(m_model->GridColor, this), m_model->DrawGrid,
                              m_model->DrawMidLine);
    const QColor foreground = Bindings::toQColor(m_model->ForegroundColor, this);
    if (m_model->SampleRate() > 0) {
        QColor text = foreground;
        // An alpha of 170 out of 255 makes the span label fainter than the trace it is drawn
        // beside.
        text.setAlpha(170);
        MonitorAxes::paintTimeSpan(p, screen, double(m_model->Points()) / m_model->SampleRate(), text);
    }
    const std::vector<uint8_t>& trace = m_model->Trace();
    // Fewer than two samples make no line, and with one sample the dx below would divide by zero.
    if (trace.size() < 2)
        return;
    // Using width - 1, together with the 0.5 offset, puts the first and last samples on the
    // centres of the edge pixels. For example, 256 samples on a 256-pixel screen give dx = 1.
    const qreal dx = (screen.width() - 1) / qreal(trace.size() - 1);
    const qreal dy = (screen.height() - 1) / 255.0;
    QPolygonF line;
    line.reserve(static_cast<int>(trace.size()));
    for (size_t i = 0; i < trace.size(); ++i)
        line << QPointF(screen.left() + 0.5 + dx * qreal(i), screen.top() + 0.5 + dy * (255 - trace[i]));
    p.setPen(QPen(foreground, 1));
    if (m_model->Kind == okDots)
        p.drawPoints(line);
    else
        p.drawPolyline(line);
}
