/*
 * Builds one channel's panel from the models of a ChannelControls. The constructor stacks the
 * header, the readouts with their monitor screens, the live controls, the transport row and the
 * estimated-end row, each built by its own helper. paintEvent draws the bezel and the coloured
 * border behind them. Buttons come from button(), which binds them to their ButtonModel and
 * installs the panel as their event filter. Focus handling spans three steps: the focusChanged
 * handler spots a panel widget that was disabled while it had focus, keepFocus passes the focus on
 * or parks it on the panel, and eventFilter hands it back when a remembered button wakes up.
 */
#include "ui/ControlPagePanel.h"

#include "channel/ChannelControls.h"
#include "ui/Bindings.h"
#include "ui/ControlPageLook.h"
#include "ui/LedLabelView.h"
#include "ui/LedSpinView.h"
#include "ui/LedView.h"
#include "ui/MonitorFrame.h"
#include "ui/OscopeView.h"
#include "ui/SpectrumView.h"
#include "ui/SwitchView.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CellWidth = 14;     // one digit of a readout or spin
constexpr int DisplayHeight = 26; // readouts and spins
constexpr int ButtonHeight = 24;
// This is the pen width of the border. The layout margins add it so the controls clear the painted
// border.
constexpr int BorderWidth = 3;

QSize displaySize(int cells)
{
    // The width is the digit cells plus 8 pixels; for example, five cells give 5 * 14 + 8 = 78 by
    // 26 pixels.
    return {cells * CellWidth + 8, DisplayHeight};
}

QLabel* legend(const QString& text, QWidget* parent, Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

} // namespace

ControlPagePanel::ControlPagePanel(ChannelControls& controls, QWidget* parent) : QFrame(parent), m_c(controls)
{
    setObjectName(QStringLiteral("Channel%1").arg(m_c.channel));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(BorderWidth + 8, BorderWidth + 5, BorderWidth + 8, BorderWidth + 7);
    v->setSpacing(7);
    v->addLayout(header());
    v->addLayout(readouts(), 1); // the monitor screens take the height the window gains
    v->addLayout(liveControls());
    v->addLayout(transport());
    v->addLayout(estimatedEnd());

    // Qt hands the focus of a control that greys out to the next control in the tab
    // order; when it was one of this panel's, the panel takes it instead.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // This runs on every focus change in the application. Only a widget of this panel that is
        // now disabled triggers keepFocus.
        if (old && !old->isEnabled() && isAncestorOf(old))
            keepFocus(old);
    });
}

void ControlPagePanel::keepFocus(QWidget* lost)
{
    // A transport button's candidates are the whole transport row in order (Start, Stop, Pause,
    // Skip), so the focus moves along the row. Any other widget is its own only candidate.
    auto* button = qobject_cast<QPushButton*>(lost);
    m_focusBack = button && m_transport.contains(button)
                      ? QList<QWidget*>(m_transport.begin(), m_transport.end())
                      : QList<QWidget*>{lost};
    // The first enabled candidate takes the focus at once and nothing is remembered. With none
    // enabled, the panel holds the focus and m_focusBack keeps the candidates for eventFilter. For
    // example, pressing Start greys it out, and if Stop is enabled, Stop gets the focus.
    for (QWidget* w : m_focusBack)
        if (w->isEnabled()) {
            m_focusBack.clear();
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    setFocus(Qt::OtherFocusReason);
}

bool ControlPagePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only buttons made by button() have this filter. It acts only while the panel still holds the
    // parked focus; if the user has moved the focus elsewhere, the remembered list is left as it
    // is.
    if (event->type() == QEvent::EnabledChange && hasFocus()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isEnabled() && m_focusBack.contains(w)) {
            m_focusBack.clear();
            w->setFocus(Qt::OtherFocusReason);
        }
    }
    return QFrame::eventFilter(watched, event);
}

QColor ControlPagePanel::borderColour() const
{
    return ControlPageLook::channelColour(m_c.channel);
}

QLayout* ControlPagePanel::header()
{
    auto* h = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Channel %1").arg(m_c.channel), this);
    QFont big = title->font();
    // pixelSize() is -1 for a font sized in points, so such a title falls back to 16 pixels.
    big.setPixelSize(big.pixelSize() > 0 ? big.pixelSize() + 3 : 16);
    title->setFont(big);
    QPalette p = title->palette();
    // lighter(150) makes the title 50% brighter than the border so it reads on the dark bezel.
    p.setColor(QPalette::WindowText, borderColour().lighter(150));
    title->setPalette(p);
    h->addWidget(title);
    h->addStretch(1);
    h->addWidget(new LedView(&m_c.sweepLed, this));
    h->addSpacing(10);
    auto* status = new LedView(&m_c.status, this, LedView::Shape::Window);
    status->setAccessibleName(tr("Channel %1 status").arg(m_c.channel));
    // The status window is the width of the word Loaded plus 24 pixels, but never under 84.
    status->setFixedSize(std::max(84, fontMetrics().horizontalAdvance(QStringLiteral("Loaded")) + 24),
                         ButtonHeight);
    h->addWidget(status);
    return h;
}

QLayout* ControlPagePanel::readouts()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    struct Readout {
        const char* caption;
        LedLabelModel* model;
        const char* unit;
    };
    const Readout rows[] = {
        {"Frequency:", &m_c.frequency, "Hz"}, {"Freq Time:", &m_c.stepTime, ""},
        {"Time Left:", &m_c.queueTime, ""},   {"Frequencies:", &m_c.stepCount, ""},
        {"Freq No:", &m_c.stepNumber, ""},
    };
    int row = 0;
    for (const auto& [caption, model, unit] : rows) {
        const QString text = QString::fromLatin1(caption);
        grid->addWidget(legend(text, this, Qt::AlignRight | Qt::AlignVCenter), row, 0);
        auto* display = new LedLabelView(model, this);
        // chopped(1) drops the trailing colon, so the readout captioned Frequency: is announced as
        // Frequency.
        display->setAccessibleName(text.chopped(1));
        display->setUnit(QString::fromLatin1(unit));
        display->setFixedSize(displaySize(model->digits()));
        grid->addWidget(display, row, 1, Qt::AlignLeft);
        grid->setRowStretch(row, 1); // the rows share the height of the monitor screens
        ++row;
    }

    m_oscilloscope = new MonitorFrame(QStringLiteral("MMOscope%1").arg(m_c.channel), QStringLiteral("SCOPE"),
                                      MonitorScreen, this);
    m_spectrum = new MonitorFrame(QStringLiteral("MMSpectrum%1").arg(m_c.channel), QStringLiteral("SPECTRUM"),
                                  MonitorScreen, this);
    m_oscilloscope->setDisplay(new OscopeView(&m_c.oscope));
    m_spectrum->setDisplay(new SpectrumView(&m_c.spectrum));
    m_oscilloscope->display()->setAccessibleName(tr("Channel %1 oscilloscope").arg(m_c.channel));
    m_spectrum->display()->setAccessibleName(tr("Channel %1 spectrum").arg(m_c.channel));
    auto* monitors = new QVBoxLayout;
    monitors->setSpacing(4);
    monitors->addWidget(m_oscilloscope);
    monitors->addWidget(m_spectrum);

    auto* h = new QHBoxLayout;
    h->addLayout(grid);
    // Only the monitor column stretches, so extra width goes to the screens and the readout grid
    // keeps its size.
    h->addLayout(monitors, 1);
    return h;
}

QLayout* ControlPagePanel::liveControls()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    QFont small = font();
    small.setPixelSize(12);
    // Row 0 holds the captions of the spins and the switch, row 1 the controls.
    const auto addCaption = [&](ControlModel& model, int column) {
        QLabel* caption = legend(model.caption(), this, Qt::AlignHCenter | Qt::AlignBottom);
        caption->setFont(small);
        // The label re-reads the model's caption on every changed(), so it always shows the
        // current one.
        connect(&model, &ControlModel::changed, caption,
                [caption, &model] { caption->setText(model.caption()); });
        grid->addWidget(caption, 0, column);
        grid->setColumnStretch(column, 1);
    };
    int column = 0;
    // There is one column per live value, with caption, spin, Zero and Set in rows 0 to 3. The
    // Wave switch takes the column after the last.
    for (const LiveValue which : allLiveValues) {
        LiveControl& live = m_c.live(which);
        addCaption(live.spin, column);
        // Each cell holds one character of the maximum written in decimal. A maximum of 20000
        // gives 5 cells and a spin 5 * 14 + 8 + 18 = 96 pixels wide, the 18 adding room beyond the
        // digits.
        const int cells = static_cast<int>(QString::number(live.spin.maximum()).size());
        auto* spin = new LedSpinView(&live.spin, cells, this);
        spin->setCaption(live.spin.caption());
        connect(&live.spin, &ControlModel::changed, spin,
                [spin, &live] { spin->setCaption(live.spin.caption()); });
        spin->setFixedSize(displaySize(cells) + QSize(18, 0));
        grid->addWidget(spin, 1, column, Qt::AlignHCenter);
        grid->addWidget(button(live.zero, 58), 2, column, Qt::AlignHCenter);
        grid->addWidget(button(live.set, 58), 3, column, Qt::AlignHCenter);
        ++column;
    }
    addCaption(m_c.waveSwitch, column);
    auto* wave = new SwitchView(&m_c.waveSwitch, this);
    // The row-0 label from addCaption already shows the caption, so the switch hides its own.
    wave->setCaptionShown(false);
    wave->setFixedSize(58, DisplayHeight);
    grid->addWidget(wave, 1, column, Qt::AlignHCenter);
    auto* waveLed = new LedView(&m_c.waveLed, this, LedView::Shape::Window);
    waveLed->setAccessibleName(tr("Wave form"));
    waveLed->setFixedSize(58, ButtonHeight);
    grid->addWidget(waveLed, 2, column, Qt::AlignHCenter);
    grid->addWidget(button(m_c.waveSet, 58), 3, column, Qt::AlignHCenter);
    return grid;
}

QLayout* ControlPagePanel::transport()
{
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (ButtonModel* model : {&m_c.start, &m_c.stop, &m_c.pause, &m_c.skip}) {
        // m_transport keeps these four in this order, and keepFocus uses that order to pick which
        // button takes over the focus. Apo-Set is not in the list.
        m_transport.append(button(*model, 66));
        h->addWidget(m_transport.back());
    }
    h->addStretch(1);
    h->addWidget(button(m_c.apoSet, 84));
    return h;
}

QLayout* ControlPagePanel::estimatedEnd()
{
    auto* h = new QHBoxLayout;
    h->addWidget(legend(QStringLiteral("Estimated End:"), this, Qt::AlignRight | Qt::AlignVCenter));
    auto* box = new QLineEdit(this);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(13);
    mono.setBold(true);
    box->setFont(mono);
    ControlPageLook::setTextColours(box, QColor(8, 12, 8), QColor(90, 255, 120));
    // The width fits a sample date-and-time string in this bold monospaced font, plus 16 pixels.
    box->setFixedSize(QFontMetrics(mono).horizontalAdvance(QStringLiteral("25/12/2024 ,03:45 PM")) + 16,
                      ButtonHeight);
    Bindings::edit(box, &m_c.estimatedEnd);
    h->addWidget(box);
    h->addStretch(1);
    return h;
}

QPushButton* ControlPagePanel::button(ButtonModel& model, int minimumWidth)
{
    auto* b = new QPushButton(this);
    b->setFixedHeight(ButtonHeight);
    b->setMinimumWidth(minimumWidth);
    // Tab focus only: clicking a button with the mouse does not take the keyboard focus from where
    // it is.
    b->setFocusPolicy(Qt::TabFocus);
    // This lets eventFilter see the button's EnabledChange so it can return a parked focus.
    b->installEventFilter(this);
    Bindings::button(b, &model);
    return b;
}

void ControlPagePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by half the pen width so the 3-pixel stroke, centred on the path,
    // lies fully inside the widget.
    const QRectF outer =
        QRectF(rect()).adjusted(BorderWidth / 2.0, BorderWidth / 2.0, -BorderWidth / 2.0, -BorderWidth / 2.0);
    QLinearGradient bezel(outer.topLeft(), outer.bottomLeft());
    bezel.setColorAt(0, QColor(52, 55, 61));
    bezel.setColorAt(1, QColor(33, 35, 39));
    p.setPen(QPen(borderColour(), BorderWidth));
    p.setBrush(bezel);
    p.drawRoundedRect(outer, 7, 7);
}
