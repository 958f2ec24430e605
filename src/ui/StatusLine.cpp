/*
 * Shows the last reported text as one right-aligned plain-text line, elided in the middle to the
 * width it gets. The full text stays in m_text, the tooltip and the accessible description.
 */
#include "ui/StatusLine.h"

#include <QAccessible>

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("StatusLine"));
    setAccessibleName(QStringLiteral("Status"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContentsMargins(8, 0, 8, 0);
    setTextFormat(Qt::PlainText);
    QFont plain = font();
    plain.setBold(false);
    setFont(plain);
}

void StatusLine::report(const QString& text)
{
    m_text = text;
    setToolTip(text);
    setAccessibleDescription(text);
    fit();
    // Tells assistive technology that the description changed.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void StatusLine::setRoom(int width)
{
    if (width == m_room)
        return;
    m_room = width;
    updateGeometry();
}

QSize StatusLine::sizeHint() const
{
    // The width is the room set by setRoom, 0 until it is called; the height is the label's own.
    return {m_room, QLabel::sizeHint().height()};
}

QSize StatusLine::minimumSizeHint() const
{
    // A minimum width of 0 lets the layout squeeze the line; fit then elides more of it.
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void StatusLine::fit()
{
    setText(fontMetrics().elidedText(m_text, Qt::ElideMiddle, contentsRect().width()));
}
