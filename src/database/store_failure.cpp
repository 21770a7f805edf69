/*
 * Picks console text: a StoreFailure's English detail, otherwise what() decoded as UTF-8.
 */
#include "database/store_failure.h"

QString StoreFailure::consoleText(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const StoreFailure*>(&error))
        return failure->detail();
    return QString::fromUtf8(error.what());
}
