#pragma once

#include <QWidget>

class LedSpinModel;

// A whole number in seven-segment digits with up and down arrows on its right: the arrows
// step the value by one, a click on the digits is the model's digit click. UI thread only.
class LedSpinView : public QWidget {
    Q_OBJECT
public:
    LedSpinView(LedSpinModel* model, int cells, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF digitsRect() const;
    QRectF upRect() const;
    QRectF downRect() const;

    LedSpinModel* m_model;
    int m_cells;
};
