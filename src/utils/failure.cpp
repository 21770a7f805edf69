/*
 * Reads the stored exception either as its shown text or, for an AppException only, as its bare
 * message.
 */
#include "utils/failure.h"

#include "utils/app_exception.h"
#include "utils/error_text.h"

#include <QUnhandledException>

QString Failure::text() const {
    return errorText(_cause);
}

std::optional<QString> Failure::refusal() const {
    try {
        if (_cause)
            std::rethrow_exception(_cause);
    } catch (const AppException& refused) {
        return refused.message();
    } catch (const QUnhandledException& unhandled) {
        // A wrapped exception is checked again through a new Failure around the inner one, so a
        // wrapped refusal still counts.
        if (unhandled.exception())
            return Failure(unhandled.exception()).refusal();
    } catch (...) {
    }
    // Any other exception, an empty wrapper or a null cause gives no refusal.
    return std::nullopt;
}
