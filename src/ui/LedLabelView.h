#pragma once

#include <QWidget>

class LedLabelModel;

// A text in seven-segment digits on a dark display, as many cells as the model's digits.
// To assistive technology the text (with its unit, when set) is the value, under the
// accessible name its page gives it ("Frequency"). UI thread only.
class LedLabelView : public QWidget {
    Q_OBJECT
public:
    LedLabelView(LedLabelModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The unit the value is read with ("Hz").
    void setUnit(const QString& unit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void speak();

    LedLabelModel* m_model;
    QString m_unit;
};
