#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// An exception made with a message for the shop keeper (a refusal of the data store, a failed
// receipt). Its shown text, and what(), is "Exception: " followed by the message.
class AppException : public std::exception {
  public:
    explicit AppException(const QString& message)
        : _message(message), _what(shownText().toUtf8()) {}

    const QString& message() const { return _message; }
    QString shownText() const { return QStringLiteral("Exception: ") + _message; }
    const char* what() const noexcept override { return _what.constData(); }

  private:
    QString _message;
    QByteArray _what;
};
