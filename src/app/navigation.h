#pragma once

// The program's menu: its entries and the screens they open. Installed once at start (the
// program's main, the test mains), before the first screen is built: every screen's frame
// then builds its side menu from it, and the menu's first entry opens a new application root.
namespace Navigation {

void install();

}  // namespace Navigation
