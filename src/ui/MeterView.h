#pragma once

#include <QWidget>

class MeterModel;

// A horizontal scale meter: a labelled scale from the model's minimum to its maximum, a
// centre line in the model's colour and a pointer at its value. UI thread only.
class MeterView : public QWidget {
    Q_OBJECT
public:
    MeterView(MeterModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {300, 60}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MeterModel* m_model;
};
