#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Paints text in the seven-segment digits of an instrument display: 0-9, "-" and blanks
// as segments, ":" and "." as dots, anything else as a plain glyph in the same colour.
// Right-aligned in at least cells character cells. UI thread (painting).
namespace LedPainter {

// The background of a display and the colour of its lit segments when the model has none.
inline const QColor Background(12, 16, 12);
inline const QColor DefaultLit(0, 255, 64);

void paintDisplay(QPainter& painter, const QRectF& rect, const QString& text, int cells, const QColor& lit);

} // namespace LedPainter
