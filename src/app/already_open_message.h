#pragma once

#include <memory>

class QMessageBox;

// What a second copy of the program says before it ends: the program is open already, in
// Burmese as every dialog of it. Shown by main; made here so it can be read without a desktop.
namespace AlreadyOpenMessage {

std::unique_ptr<QMessageBox> box();

// Shows box() and waits until it is closed.
void show();

}  // namespace AlreadyOpenMessage
