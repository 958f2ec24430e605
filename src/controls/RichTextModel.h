#pragma once

#include "controls/ControlModel.h"

// A rich-text box: the text as loaded (RTF or plain) and whether the user may edit it on
// screen. Edits on screen are never written back. UI thread only.
class RichTextModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    const QString& source() const { return m_source; }
    void setSource(const QString& source) { assign(m_source, source); }

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { assign(m_readOnly, on); }

private:
    QString m_source;
    bool m_readOnly = false;
};
