#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

// Icons of the screens. Toolkit-style icons come from the Material Icons font by their ligature
// name ("menu", "refresh", "close", "search", "edit", "delete" ...); the side menu's own icons
// are SVG files under ":/assets/icons/", drawn in one colour.
namespace Icons {

// The glyph of a Material Icons ligature, pixelSize high, in color.
QPixmap glyph(const QString& name, int pixelSize, const QColor& color);
QIcon icon(const QString& name, int pixelSize, const QColor& color);
// A label showing the glyph at its size.
QLabel* label(const QString& name, int pixelSize, const QColor& color, QWidget* parent = nullptr);
// Draws the glyph centred in rect (for painted delegates).
void paint(QPainter& painter, const QRectF& rect, const QString& name, int pixelSize,
           const QColor& color);

// An SVG asset (":/assets/icons/unit.svg") rendered at pixelSize and tinted to color.
QPixmap tintedSvg(const QString& resourcePath, int pixelSize, const QColor& color);

}  // namespace Icons
