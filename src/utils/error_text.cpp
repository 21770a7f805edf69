/*
 * Turns an exception, or a captured exception_ptr, into its what() text read as UTF-8.
 */
#include "utils/error_text.h"

#include <QUnhandledException>

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const QUnhandledException& unhandled) {
        // Qt's wrapper for an exception thrown in a concurrent task is unwrapped to its inner
        // exception; with nothing inside it reads Unknown error.
        if (unhandled.exception())
            return errorText(unhandled.exception());
        return QStringLiteral("Unknown error");
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
    // A null pointer is never rethrown and gives an empty text.
    return {};
}
