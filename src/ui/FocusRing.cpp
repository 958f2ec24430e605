/*
 * Draws a frame around the focused control of a page, as a transparent child of that page. The
 * application's focusChanged signal calls follow, which picks the new target and watches its
 * events, and place fits the ring around it. Move, resize and hide events from either the target
 * or the page call place again, so the ring keeps up.
 */
#include "ui/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {
constexpr int Gap = 3; // between the control and the frame
constexpr qreal Pen = 2;
} // namespace

FocusRing::FocusRing(QWidget* page, QColor colour) : QWidget(page), m_colour(colour)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    page->installEventFilter(this);
    // focusChanged fires for the whole application; follow keeps only the page's descendants.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused)
{
    // The old target stops being watched, so only the current target moves the ring.
    if (m_target)
        m_target->removeEventFilter(this);
    QWidget* page = parentWidget();
    m_target = focused && focused != page && page->isAncestorOf(focused) ? focused : nullptr;
    if (!m_target) {
        hide();
        return;
    }
    m_target->installEventFilter(this);
    place();
}

void FocusRing::place()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    // A 100 x 20 control at (10, 40) in the page gives a 106 x 26 ring at (7, 37).
    const QRect inPage(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
    setGeometry(inPage.adjusted(-Gap, -Gap, Gap, Gap));
    // raise keeps the ring above the sibling controls it surrounds.
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_target || watched == parentWidget()) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide))
        place();
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, Pen));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by half the pen, so the 2-pixel stroke stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(Pen / 2, Pen / 2, -Pen / 2, -Pen / 2), 4, 4);
}
