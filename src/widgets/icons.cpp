/*
 * Draws Material Icons ligatures with the icon font and tints SVG assets, all at the screen's
 * device pixel ratio. glyph paints into a transparent pixmap through paint. icon and label are
 * built on glyph, and icon adds a grey copy for the disabled state. tintedSvg renders the SVG and
 * then fills over it with one colour.
 */
#include "widgets/icons.h"

#include "widgets/theme.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace Icons {

namespace {

QFont iconFont(int pixelSize) {
    QFont font(Theme::kIconFontFamily);
    font.setPixelSize(pixelSize);
    // With no font merging, a name the icon font lacks is not drawn in another font's letters.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

qreal pixelRatio() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a QGuiApplication there is no screen to ask, so drawing is done at ratio 1.
    return app ? app->devicePixelRatio() : 1.0;
}

}  // namespace

void paint(QPainter& painter, const QRectF& rect, const QString& name, int pixelSize,
           const QColor& color) {
    painter.save();
    painter.setFont(iconFont(pixelSize));
    painter.setPen(color);
    // The font turns the ligature name into its one glyph.
    painter.drawText(rect, Qt::AlignCenter, name);
    painter.restore();
}

QPixmap glyph(const QString& name, int pixelSize, const QColor& color) {
    const qreal ratio = pixelRatio();
    // Sized in device pixels: 64 at ratio 2 gives a 128 × 128 image, drawn in 64 logical pixels.
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(0, 0, pixelSize, pixelSize), name, pixelSize, color);
    return pixmap;
}

QIcon icon(const QString& name, int pixelSize, const QColor& color) {
    QIcon result;
    result.addPixmap(glyph(name, pixelSize, color), QIcon::Normal);
    result.addPixmap(glyph(name, pixelSize, Theme::kGrey), QIcon::Disabled);
    return result;
}

QLabel* label(const QString& name, int pixelSize, const QColor& color, QWidget* parent) {
    auto* result = new QLabel(parent);
    result->setPixmap(glyph(name, pixelSize, color));
    result->setFixedSize(pixelSize, pixelSize);
    // Records which glyph the label shows, since the pixmap itself does not say.
    result->setProperty("iconName", name);
    return result;
}

QPixmap tintedSvg(const QString& resourcePath, int pixelSize, const QColor& color) {
    const qreal ratio = pixelRatio();
    QImage image(QSize(pixelSize, pixelSize) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath);
    // An SVG that fails to load gives a transparent pixmap of the asked size.
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
        // Keep the drawing's shape, replace its colours with the one tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn keeps each pixel's coverage from the drawing and takes its colour from the
        // fill.
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace Icons
