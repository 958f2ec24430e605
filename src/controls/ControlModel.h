#pragma once

#include "controls/Colour.h"

#include <QObject>
#include <QString>

// The state every control of the form shares: caption, colour, enabled, visible, hint.
// Lives on the UI thread; every member is called there only. Each setter stores the
// value and emits changed() only when the value really changes.
class ControlModel : public QObject {
    Q_OBJECT
public:
    explicit ControlModel(QString name = {}, QObject* parent = nullptr);

    const QString& name() const { return m_name; }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

    Colour colour() const { return m_colour; }
    void setColour(Colour colour);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    bool visible() const { return m_visible; }
    void setVisible(bool on);

    const QString& hint() const { return m_hint; }
    void setHint(const QString& hint);

Q_SIGNALS:
    void changed();

protected:
    // Assigns and notifies when different; returns whether it changed.
    template <typename T> bool assign(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        Q_EMIT changed();
        return true;
    }

private:
    QString m_name;
    QString m_caption;
    Colour m_colour;
    bool m_enabled = true;
    bool m_visible = true;
    QString m_hint;
};
