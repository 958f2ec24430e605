#pragma once

#include <QWidget>

class LedModel;

// An indicator in the model's colour (green when it has none), dark when not lit.
// Lamp: a round lamp with the caption beside it. Window: a lit window with the caption
// written on it, as an instrument's status field. To assistive technology a lamp is its
// caption, on or off; a window reports its caption as its value under the accessible name
// its page gives it ("Channel 1 status"). UI thread only.
class LedView : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Lamp, Window };

    LedView(LedModel* model, QWidget* parent = nullptr, Shape shape = Shape::Lamp);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor lampColour() const;
    void paintLamp(class QPainter& p, const QColor& colour);
    void paintWindow(class QPainter& p, const QColor& colour);

    LedModel* m_model;
    Shape m_shape;
};
