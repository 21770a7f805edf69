#pragma once

#include <QString>

#include <exception>
#include <optional>

// A failed operation as a screen receives it: the original exception, so the screen can tell a
// refusal of the data store (an AppException, the shop's own words) from any other failure
// without comparing texts.
class Failure {
  public:
    explicit Failure(std::exception_ptr cause) : _cause(std::move(cause)) {}

    // The text shown after a screen's own prefix ("Exception: " + a refusal's message, or the
    // failure's own message: for a failure of the shop's file, the data store's Burmese words).
    QString text() const;
    // The message of a refusal (an AppException), shown as it stands; none for other failures.
    std::optional<QString> refusal() const;
    const std::exception_ptr& cause() const { return _cause; }

  private:
    std::exception_ptr _cause;
};
