#pragma once

#include <QWidget>

class LedModel;

// An indicator lamp with its caption beside it: lit in the model's colour (green when it
// has none), dark otherwise. UI thread only.
class LedView : public QWidget {
    Q_OBJECT
public:
    LedView(LedModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LedModel* m_model;
};
