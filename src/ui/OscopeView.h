#pragma once

#include <QWidget>

class TMMOscope;

// Draws an oscilloscope model: its screen (background, grid, mid line) and, unless the
// model is blank, the trace as lines joining the samples across the full width, 255 at
// the top and 0 at the bottom, with the time the screen spans at its bottom right.
// Repaints on every change of the model. UI thread only.
class OscopeView : public QWidget {
    Q_OBJECT
public:
    explicit OscopeView(TMMOscope* model, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString span() const;

    TMMOscope* m_model;
};
