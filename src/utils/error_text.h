#pragma once

#include <QString>

#include <exception>

// The text a screen shows after its own prefix for a failure: an AppException shows as
// "Exception: " + its message, any other exception as its own message.
QString errorText(const std::exception& error);
QString errorText(std::exception_ptr error);
