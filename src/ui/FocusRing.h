#pragma once

#include <QPointer>
#include <QWidget>

// A bright frame drawn around whichever control inside its parent has the keyboard focus,
// for pages whose dark face hides the style's own focus marker. It takes no input and
// follows the focus, the control's moves and resizes. UI thread only.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Frames the focused controls among the descendants of page; page takes the ring.
    explicit FocusRing(QWidget* page, QColor colour = QColor(255, 200, 40));

    // The control framed now (null: none).
    QWidget* target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();

    QColor m_colour;
    QPointer<QWidget> m_target;
};
