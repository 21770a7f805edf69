#include "services/contact_links.h"

#include "services/background_task.h"
#include "services/platform/url_opener.h"

namespace ContactLinks {

namespace {

// The web pages that stand in when the applications are missing (their hosts are ours to
// choose; the paths are the handle's).
QUrl viberWeb() {
    return QUrl(QStringLiteral("https://www.viber.com/"));
}
QUrl telegramWeb() {
    return QUrl(QStringLiteral("https://t.me/") + handle());
}
QUrl tiktokWeb() {
    return QUrl(QStringLiteral("https://www.tiktok.com/@") + handle());
}

// Opens url when the desktop has a program for it; answers whether it did.
bool openIfPossible(UrlOpener& opener, const QUrl& url) {
    if (!opener.canOpenUrl(url))
        return false;
    opener.openUrl(url);  // its own answer is not looked at
    return true;
}

}  // namespace

QString handle() {
    return QString(kAccount).remove(QLatin1Char('@'));
}

QUrl firstLink(Contact contact) {
    switch (contact) {
        case Contact::Phone:
            return QUrl(QStringLiteral("tel:") + kPhone);
        case Contact::Viber:
            return QUrl(QStringLiteral("viber://contact?number=") + kPhone);
        case Contact::Telegram:
            return QUrl(QStringLiteral("tg://resolve?domain=") + handle());
        case Contact::TikTok:
            return QUrl(QStringLiteral("tiktok://user?username=") + handle());
        case Contact::Website:
            break;
    }
    return QUrl(kWebsite);
}

QFuture<QString> launch(Contact contact, std::shared_ptr<UrlOpener> opener) {
    return runInBackground([contact, opener]() -> QString {
        if (openIfPossible(*opener, firstLink(contact)))
            return QString();
        switch (contact) {
            case Contact::Phone:
                return QStringLiteral("ဖုန်းခေါ်ရန် မဖွင့်နိုင်ပါ");
            case Contact::Viber:
                opener->openUrl(viberWeb());
                return QString();
            case Contact::Telegram:
                opener->openUrl(telegramWeb());
                return QString();
            case Contact::TikTok:
                return openIfPossible(*opener, tiktokWeb()) ? QString()
                                                            : QStringLiteral("TikTok ဖွင့်ရန် မဖွင့်နိုင်ပါ");
            case Contact::Website:
                break;
        }
        return QStringLiteral("ဝဘ်ဆိုက်ဖွင့်ရန် မဖွင့်နိုင်ပါ");
    });
}

}  // namespace ContactLinks
