#pragma once

#include "controls/ControlModel.h"

#include <QStringList>

// A drop-down list with a selected index (-1: none). UI thread only.
class ComboBoxModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items);

    int index() const { return m_index; }
    // Out-of-range indexes select nothing (-1).
    void setIndex(int index);
    QString text() const;

Q_SIGNALS:
    void indexChanged(int index);

private:
    QStringList m_items;
    int m_index = -1;
};
