#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The scales drawn over the monitor displays, in small type in the display's own colours:
// the oscilloscope's time span, the spectrum's frequency ticks (kHz) and the decibels its
// height spans. Each text is also what the display reports to assistive technology.
// UI thread only (painting).
namespace MonitorAxes {

// "2.54 ms" for a screen that shows seconds of signal across its width.
QString timeSpan(double seconds);
// "-6 to -56 dB" for a screen whose top is topDb and which spans rangeDb.
QString levelSpan(double topDb, double rangeDb);
// The step between two labelled frequency ticks, in Hz, for a screen up to topHz that is
// width pixels wide: 1, 2 or 5 x 10^n kHz, the labels at least 36 pixels apart.
double frequencyStep(double topHz, double width);

// The time span at the bottom right.
void paintTimeSpan(QPainter& p, const QRectF& screen, double seconds, const QColor& text);
// Ticks along the bottom with their kHz labels, and the decibel span at the top left.
void paintSpectrumScale(QPainter& p, const QRectF& screen, double topHz, double topDb, double rangeDb,
                        const QColor& ticks, const QColor& text);

} // namespace MonitorAxes
