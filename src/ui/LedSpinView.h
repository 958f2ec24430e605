#pragma once

#include <QTimer>
#include <QWidget>

class LedSpinModel;

// A whole number in seven-segment digits with up and down arrows on its right. Every way
// of changing the number ends in the model's setValue, which clamps it to the range and
// tells the handlers:
// - the arrows, the Up and Down keys and the mouse wheel step by one; PageUp and PageDown
//   by ten, Home and End go to the ends of the range;
// - an arrow held down (or a held key) repeats, with larger steps the longer it is held;
// - typed digits show in amber until Enter (or leaving the control) applies them and
//   Escape drops them;
// - a click on the digits is the model's digit click (its own step).
// The accessible name is the caption given with setCaption, the value the number.
// UI thread only.
class LedSpinView : public QWidget {
    Q_OBJECT
public:
    LedSpinView(LedSpinModel* model, int cells, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The spoken name, e.g. "Rate ms".
    void setCaption(const QString& caption);
    // The digits typed and not yet applied (empty when none).
    const QString& typed() const { return m_typed; }
    // One step of a held arrow or key: what the repeat timer runs. The step grows with
    // the repeats: 1 for the first ten, then a tenth of the range (at least 1), then a
    // fifth.
    void repeatStep();
    static int repeatSize(int repeats, int range);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF digitsRect() const;
    QRectF upRect() const;
    QRectF downRect() const;
    void step(int delta);
    void startRepeat(int direction);
    void stopRepeat();
    void applyTyped();
    void dropTyped();
    void followModel();

    LedSpinModel* m_model;
    int m_cells;
    QString m_typed;
    QTimer m_repeat;
    int m_direction = 0; // of the held arrow or key: +1, -1, or 0 when none is held
    int m_repeats = 0;
    int m_wheel = 0; // eighths of a degree not yet stepped
};
