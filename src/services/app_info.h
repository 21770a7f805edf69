#pragma once

#include <QString>

#include <functional>

// What the program says about itself: its version, shown by the side menu and the About
// screen alike.
namespace AppInfo {

// The version source's answer: the application's own version string by default; throws when
// there is none.
QString version();
// Replaces where the version comes from (tests).
void setVersionSource(std::function<QString()> source);

}  // namespace AppInfo
