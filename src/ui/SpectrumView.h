#pragma once

#include <QWidget>

class TMMSpectrum;

// Draws a spectrum model: its screen (background, grid) and, unless the model is blank,
// one vertical line per column from the bottom up to the column's height on the model's
// scale, at least one pixel (the floor); frequency ticks with kHz labels along the bottom
// and the decibels the height spans at the top left. Repaints on every change of the
// model. UI thread only.
class SpectrumView : public QWidget {
    Q_OBJECT
public:
    explicit SpectrumView(TMMSpectrum* model, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void speak();

    TMMSpectrum* m_model;
};
