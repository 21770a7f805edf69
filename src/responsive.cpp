/*
 * Reads the width of the top-level window that holds a widget, as a double.
 */
#include "responsive.h"

#include <QWidget>

double Responsive::windowWidth(const QWidget* context) {
    // A null context gives 0, which the band rules count as Compact.
    if (!context)
        return 0.0;
    const QWidget* window = context->window();
    return static_cast<double>(window ? window->width() : context->width());
}
