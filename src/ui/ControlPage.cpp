/*
 * Builds the Control page: two ControlPagePanel widgets side by side, one per ChannelControls,
 * above a row holding a read-only notes box filled from notesText(). The constructor keeps both
 * channels and the notes row, so addExport can later append its button to that row and reach the
 * channels' queues when an export runs. panel() picks a channel's panel, and oscilloscope() and
 * spectrum() hand out the monitor frames that panel built.
 */
#include "ui/ControlPage.h"

#include "channel/ChannelControls.h"
#include "export/ExportQueues.h"
#include "ui/ControlPageLook.h"
#include "ui/ControlPagePanel.h"
#include "ui/ExportRunner.h"
#include "ui/FocusRing.h"
#include "ui/MonitorFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

ControlPage::ControlPage(ChannelControls& channel1, ChannelControls& channel2, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ControlPage"));
    setPalette(ControlPageLook::front(palette())); // before the controls, which take their colours from it
    setAutoFillBackground(true);
    m_channels[0] = &channel1;
    m_channels[1] = &channel2;
    m_panels[0] = new ControlPagePanel(channel1, this);
    m_panels[1] = new ControlPagePanel(channel2, this);
    m_notes = new QPlainTextEdit(this);

    auto* panels = new QHBoxLayout;
    panels->setSpacing(6);
    // Equal stretch factors give the two panels equal shares of the width.
    panels->addWidget(m_panels[0], 1);
    panels->addWidget(m_panels[1], 1);

    m_notes->setObjectName(QStringLiteral("Notes"));
    m_notes->setReadOnly(true);
    // Tab moves on instead of being taken by the read-only box, so keyboard users can leave it.
    m_notes->setTabChangesFocus(true);
    m_notes->setPlainText(notesText());
    m_notes->setFrameShape(QFrame::NoFrame);
    QFont text = font();
    text.setPixelSize(12);
    text.setBold(false);
    m_notes->setFont(text);
    ControlPageLook::setTextColours(m_notes, QColor(16, 17, 20), QColor(236, 226, 196));
    // The box is sized to the number of note lines. For example, five lines (four line breaks)
    // with a line spacing of 15 and a document margin of 4 give 5 * 15 + 2 * 4 + 4 = 87 pixels.
    const int lines = static_cast<int>(notesText().count(u'\n')) + 1;
    m_notes->setFixedHeight(lines * QFontMetrics(text).lineSpacing() +
                            2 * static_cast<int>(m_notes->document()->documentMargin()) + 4);

    // The row is kept in m_notesRow so that addExport can put its button after the notes.
    auto* notesRow = m_notesRow = new QHBoxLayout;
    notesRow->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("NOTES:"), this);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setContentsMargins(4, 4, 0, 0);
    notesRow->addWidget(title, 0, Qt::AlignTop);
    notesRow->addWidget(m_notes, 1);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(6);
    v->addLayout(panels, 1);
    v->addLayout(notesRow);
    new FocusRing(this); // the style's focus marker is hard to see on the dark face
}

void ControlPage::addExport(FileDialogs& files, ErrorPresenter& errors)
{
    // A second call adds nothing, so the page has at most one exporter and one button.
    if (m_exporter)
        return;
    m_exporter = new ExportRunner(files, errors, this);
    auto* button = new QPushButton(QStringLiteral("Export…"), this);
    button->setObjectName(QStringLiteral("exportQueues"));
    button->setToolTip(QStringLiteral("Write the channels' queues as they stand into a sound file"));
    m_notesRow->addWidget(button, 0, Qt::AlignTop);
    connect(button, &QPushButton::clicked, this, [this] {
        // The queues are read through these callbacks when ExportRunner calls them, not when the
        // button is made. The channel number ch is expected to be 1 or 2 and picks m_channels[ch -
        // 1].
        m_exporter->exportFrom({QStringLiteral("the queues"),
                                [this](int ch) { return ExportQueues::rows(m_channels[ch - 1]->queue); },
                                [](int ch) { return QStringLiteral("channel %1's queue").arg(ch); }});
    });
}

ControlPagePanel* ControlPage::panel(int channel) const
{
    // Channel 2 gives the right panel; any other number, 1 included, gives the left.
    return m_panels[channel == 2 ? 1 : 0];
}

MonitorFrame* ControlPage::oscilloscope(int channel) const
{
    return panel(channel)->oscilloscope();
}

MonitorFrame* ControlPage::spectrum(int channel) const
{
    return panel(channel)->spectrum();
}

QString ControlPage::notesText()
{
    return QStringLiteral(
        "1: Turn the system volume to maximum, then set the intensity on the electrode interface box.\n"
        "2: Do not run other software while the generator is running - An interruption to the generator "
        "function may interrupt the signal output.\n"
        "3: A channel shows Busy while its frequency is loading or changing and RUN once the new frequency "
        "is playing.\n"
        "4: Relax your grip on the electrodes each time frequency changes - Until the new frequency is "
        "settled.\n"
        "5: Set writes a live value into every frequency still to play; Zero clears it; Apo-Set loads the "
        "default list.");
}
