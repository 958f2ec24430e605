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
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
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
