#pragma once

#include "controls/ControlModel.h"

// A one-line edit box (and, through MemoModel, a multi-line one). UI thread only.
// setText() is a program write; edit() is a user edit and also emits textEdited().
class EditModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void edit(const QString& text);

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

Q_SIGNALS:
    void textEdited();

private:
    QString m_text;
    bool m_readOnly = false;
};
