#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

#include <memory>

class UrlOpener;

// The maker's contact links of the About screen and what each row does when tapped: try the
// application's own link, and when the desktop has nothing that takes it, the web link (Viber,
// Telegram: opened untested and silently; TikTok: tested too) or a message to show.
namespace ContactLinks {

enum class Contact { Phone, Viber, Telegram, TikTok, Website };

inline const QString kPhone = QStringLiteral("09451230077");
inline const QString kAccount = QStringLiteral("@zentolabs");
inline const QString kWebsite = QStringLiteral("https://zentolabs.com");

// The account handle as links use it: without its "@".
QString handle();

// The first link a contact tries.
QUrl firstLink(Contact contact);

// Runs the contact's action on the thread pool (asking the desktop may start a program and wait
// for it) and answers the message to show when nothing could be opened, or an empty text.
QFuture<QString> launch(Contact contact, std::shared_ptr<UrlOpener> opener);

}  // namespace ContactLinks
