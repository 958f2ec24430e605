#pragma once

#include "controls/ControlModel.h"

// A rich-text box: the document as the view shows it (HTML converted from a rich-text
// file, or plain text) and whether the user may edit it on screen. Edits on screen are
// never written back. UI thread only.
class RichTextModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    const QString& source() const { return m_source; }
    void setSource(const QString& source) { assign(m_source, source); }

    // Whether source() is HTML (else plain text).
    bool html() const { return m_html; }
    // Sets the text and its kind together, with one change notification.
    void setDocument(const QString& source, bool html)
    {
        const bool kindChanged = m_html != html;
        m_html = html;
        if (!assign(m_source, source) && kindChanged)
            Q_EMIT changed();
    }

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { assign(m_readOnly, on); }

private:
    QString m_source;
    bool m_readOnly = false;
    bool m_html = false;
};
