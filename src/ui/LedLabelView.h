#pragma once

#include <QWidget>

class LedLabelModel;

// A text in seven-segment digits on a dark display, as many cells as the model's digits.
// UI thread only.
class LedLabelView : public QWidget {
    Q_OBJECT
public:
    LedLabelView(LedLabelModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LedLabelModel* m_model;
};
