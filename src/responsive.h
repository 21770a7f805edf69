#pragma once

class QWidget;

// The width rule every screen lays itself out by: compact below 850 logical pixels, wide from
// 1100, the middle band between. Widths are compared as floating-point numbers.
class Responsive {
  public:
    static constexpr double kCompactBelow = 850.0;
    static constexpr double kWideFrom = 1100.0;

    static bool isMobileWidth(double width) { return width < kCompactBelow; }
    static bool isDesktopWidth(double width) { return width >= kWideFrom; }

    // The width of the window that holds context, read anew on every call.
    static double windowWidth(const QWidget* context);
    static bool isMobile(const QWidget* context) { return isMobileWidth(windowWidth(context)); }

    // The band a layout is built for; screens rebuild only when it changes.
    enum class Band { Compact, Middle, Wide };
    static Band bandOfWidth(double width) {
        return isDesktopWidth(width) ? Band::Wide
                                     : (isMobileWidth(width) ? Band::Compact : Band::Middle);
    }
    static Band band(const QWidget* context) { return bandOfWidth(windowWidth(context)); }
    static bool isDesktop(const QWidget* context) { return isDesktopWidth(windowWidth(context)); }
};
