/*
 * Draws a whole number as LED digits with two arrow buttons and turns mouse, wheel and key input
 * into model changes. Steps and applied digits both end in the model's setValue, and the view
 * repaints and updates its accessible value whenever the model signals changed. A held arrow is
 * driven by m_repeat, which startRepeat primes with the long first delay and repeatStep then
 * shortens; m_direction and m_repeats are shared by the mouse, keyboard and timer paths and reset
 * by stopRepeat. Typed digits wait in m_typed until Enter or focus loss applies them, while any
 * step or digit click drops them.
 */
#include "ui/LedSpinView.h"

#include "controls/LedSpinModel.h"
#include "ui/Bindings.h"
#include "ui/LedPainter.h"
#include "ui/PaintedAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr qreal ArrowWidth = 16;
constexpr int FirstRepeatMs = 400; // as long as an arrow is held before it repeats
constexpr int RepeatMs = 60;
// Nine nines are 999,999,999, below the int maximum of 2,147,483,647, so toInt cannot overflow.
constexpr int MostTyped = 9; // digits: an int whatever is typed
const QColor TypedLit(255, 176, 0);
} // namespace

LedSpinView::LedSpinView(LedSpinModel* model, int cells, QWidget* parent)
    : QWidget(parent), m_model(model), m_cells(cells)
{
    // Without focus the view would receive no key presses and no focus-out, so typed digits could
    // neither be entered nor applied.
    setFocusPolicy(Qt::StrongFocus);
    Bindings::control(this, model);
    PaintedAccessible::mark(this, QAccessible::SpinBox);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &LedSpinView::repeatStep);
    // Called once before connecting so the accessible value holds the number from the start, not
    // only after the first change.
    followModel();
    connect(model, &ControlModel::changed, this, &LedSpinView::followModel);
}

void LedSpinView::setCaption(const QString& caption)
{
    setAccessibleName(caption);
}

void LedSpinView::followModel()
{
    // Disabling stops a running repeat; otherwise the timer would keep stepping a control the user
    // can no longer release.
    if (!isEnabled())
        stopRepeat();
    update();
    PaintedAccessible::setValue(this, QString::number(m_model->value()));
}

QSize LedSpinView::sizeHint() const
{
    // With 4 cells: 4 * 16 + 8 + 16 + 2 = 90 pixels wide, 30 high.
    return {m_cells * 16 + 8 + static_cast<int>(ArrowWidth) + 2, 30};
}

QRectF LedSpinView::digitsRect() const
{
    // The digits take the width left of the arrow column and a 2 pixel gap; a 90 pixel wide view
    // leaves 72.
    return QRectF(rect()).adjusted(0, 0, -ArrowWidth - 2, 0);
}
QRectF LedSpinView::upRect() const
{
    return {width() - ArrowWidth, 0, ArrowWidth, height() / 2.0 - 1};
}
QRectF LedSpinView::downRect() const
{
    // Each arrow gets half the height less 1 pixel, leaving a 2 pixel gap at the middle; at height
    // 30 the up arrow spans 0 to 14 and the down arrow 16 to 30.
    return {width() - ArrowWidth, height() / 2.0 + 1, ArrowWidth, height() / 2.0 - 1};
}

void LedSpinView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Only the last m_cells typed digits are shown: with 4 cells and "123456" typed the display
    // reads "3456", though all six digits are applied.
    const QString shown = m_typed.isEmpty() ? QString::number(m_model->value()) : m_typed.right(m_cells);
    // The disabled grey wins over both the amber of typed digits and the normal lit colour.
    const QColor lit = !isEnabled()        ? QColor(90, 110, 90)
                       : m_typed.isEmpty() ? LedPainter::DefaultLit
                                           : TypedLit;
    LedPainter::paintDisplay(p, digitsRect(), shown, m_cells, lit);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        p.setBrush(Qt::NoBrush);
        // The 0.75 inset keeps the whole 1.5 pixel pen inside the digits area.
        p.drawRoundedRect(digitsRect().adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    }
    for (const bool up : {true, false}) {
        const QRectF r = up ? upRect() : downRect();
        p.setPen(QColor(70, 70, 70));
        p.setBrush(palette().color(QPalette::Button));
        p.drawRoundedRect(r, 2, 2);
        QPainterPath arrow;
        const QPointF c = r.center();
        // For a 16 by 14 arrow, s is 3.92: a triangle 7.84 wide and 3.92 high around the centre,
        // its tip up for the up arrow and down for the down arrow.
        const qreal s = std::min(r.width(), r.height()) * 0.28;
        arrow.moveTo(c.x() - s, up ? c.y() + s / 2 : c.y() - s / 2);
        arrow.lineTo(c.x() + s, up ? c.y() + s / 2 : c.y() - s / 2);
        arrow.lineTo(c.x(), up ? c.y() - s / 2 : c.y() + s / 2);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::ButtonText));
        p.drawPath(arrow);
    }
}

void LedSpinView::step(int delta)
{
    dropTyped();
    m_model->setValue(m_model->value() + delta); // the model clamps to its range
}

int LedSpinView::repeatSize(int repeats, int range)
{
    if (repeats < 10)
        return 1;
    // For a range of 1000: repeats 1 to 9 step 1, 10 to 29 step 100, 30 on step 200; a range of 3
    // gives max(1, 0), so still 1.
    return std::max(1, range / (repeats < 30 ? 10 : 5));
}

void LedSpinView::repeatStep()
{
    // A timeout arriving after the arrow or key was let go does nothing.
    if (m_direction == 0)
        return;
    ++m_repeats;
    step(m_direction * repeatSize(m_repeats, m_model->maximum() - m_model->minimum()));
    // From the first timeout on, the timer fires at the short repeat interval instead of the long
    // first delay.
    m_repeat.setInterval(RepeatMs);
}

void LedSpinView::startRepeat(int direction)
{
    m_direction = direction;
    m_repeats = 0;
    // The first step happens at the press itself; the timer only adds the repeats.
    step(direction);
    m_repeat.start(FirstRepeatMs);
}

void LedSpinView::stopRepeat()
{
    m_direction = 0;
    m_repeats = 0;
    m_repeat.stop();
}

void LedSpinView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Only the left button steps or clicks; other buttons go to the base class.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (upRect().contains(at))
        startRepeat(+1);
    else if (downRect().contains(at))
        startRepeat(-1);
    else if (digitsRect().contains(at)) {
        dropTyped();
        m_model->clickDigits();
    }
}

void LedSpinView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any button ends a held arrow.
    stopRepeat();
    QWidget::mouseReleaseEvent(event);
}

void LedSpinView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // A tenth digit is ignored but the key is still consumed.
        if (m_typed.size() < MostTyped)
            m_typed.append(QChar(u'0' + (key - Qt::Key_0)));
        update();
        return;
    }
    switch (key) {
    case Qt::Key_Backspace:
        m_typed.chop(1);
        update();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With nothing typed, Enter and Escape fall through to the base class and so reach the
        // parent.
        if (m_typed.isEmpty())
            break;
        applyTyped();
        return;
    case Qt::Key_Escape:
        if (m_typed.isEmpty())
            break;
        dropTyped();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int direction = key == Qt::Key_Up ? 1 : -1;
        // Key auto-repeat is counted like the timer's repeats, so the steps grow the same way; a
        // new press or a change of direction starts the count again without starting the timer.
        if (event->isAutoRepeat() && m_direction == direction)
            repeatStep(); // the keyboard's own repeat, sped up as a held arrow is
        else {
            m_direction = direction;
            m_repeats = 0;
            step(direction);
        }
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        step(key == Qt::Key_PageUp ? 10 : -10);
        return;
    case Qt::Key_Home:
        // The delta is chosen so value plus delta is exactly the minimum: a value of 40 and a
        // minimum of 0 give step(-40).
        step(m_model->minimum() - m_model->value());
        return;
    case Qt::Key_End:
        step(m_model->maximum() - m_model->value());
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void LedSpinView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are ignored, or every repeated key would reset the count and the steps
    // would never grow.
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        stopRepeat();
    QWidget::keyReleaseEvent(event);
}

void LedSpinView::wheelEvent(QWheelEvent* event)
{
    // The remainder of partial notches is kept: two events of 60 step once on the second; -200
    // gives -1 notch and keeps -80.
    m_wheel += event->angleDelta().y();
    const int notches = m_wheel / 120; // one step per notch of 15 degrees
    m_wheel -= notches * 120;
    if (notches != 0)
        step(notches);
    event->accept();
}

void LedSpinView::focusOutEvent(QFocusEvent* event)
{
    stopRepeat();
    if (!m_typed.isEmpty())
        applyTyped();
    QWidget::focusOutEvent(event);
}

void LedSpinView::applyTyped()
{
    // The digits are cleared before setValue so the repaint that follows the model's change shows
    // the model's number.
    const int wanted = m_typed.toInt(); // at most nine digits: always an int
    m_typed.clear();
    m_model->setValue(wanted);
    update();
}

void LedSpinView::dropTyped()
{
    if (m_typed.isEmpty())
        return;
    m_typed.clear();
    update();
}
