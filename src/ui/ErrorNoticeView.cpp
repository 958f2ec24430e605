/*
 * Shows the current notice of an ErrorNotices in one reused, non-blocking message box, and follows
 * every changed() of the notices.
 */
#include "ui/ErrorNoticeView.h"

#include "controls/ErrorNotices.h"

#include <QMessageBox>

ErrorNoticeView::ErrorNoticeView(ErrorNotices& notices, QObject* parent) : QObject(parent), m_notices(notices)
{
    connect(&m_notices, &ErrorNotices::changed, this, &ErrorNoticeView::follow);
    follow();
}

ErrorNoticeView::~ErrorNoticeView()
{
    delete m_box;
}

void ErrorNoticeView::follow()
{
    // With no notice left, the box is hidden rather than destroyed, and it is reused for the next
    // notice.
    if (m_notices.empty()) {
        if (m_box)
            m_box->hide();
        return;
    }
    if (!m_box) {
        m_box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Zelvora 5"), QString(),
                                QMessageBox::Ok, m_parent);
        m_box->setTextFormat(Qt::PlainText);
        m_box->setWindowModality(m_parent ? Qt::WindowModal : Qt::ApplicationModal);
        // Queued: the next notice opens once the box has finished closing.
        connect(
            m_box, &QMessageBox::finished, this, [this] { m_notices.dismiss(); }, Qt::QueuedConnection);
    }
    m_box->setText(m_notices.current());
    // open() returns at once; a box already showing only takes the new text.
    if (!m_box->isVisible())
        m_box->open();
}
