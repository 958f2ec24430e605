#pragma once

#include <QWidget>

class SwitchModel;

// A lever switch: a slot with the lever at the model's position, the caption above it.
// A click moves it to the next position (round to the first). UI thread only.
class SwitchView : public QWidget {
    Q_OBJECT
public:
    SwitchView(SwitchModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SwitchModel* m_model;
};
