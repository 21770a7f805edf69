#pragma once

#include <QMap>
#include <QString>

// The shop's name, phone and address that head every receipt, held in memory under the keys
// "name", "phone" and "address". A read always gives all three keys; an absent value is "".
using ShopInfo = QMap<QString, QString>;

namespace ShopInfoKey {
inline const QString kName = QStringLiteral("name");
inline const QString kPhone = QStringLiteral("phone");
inline const QString kAddress = QStringLiteral("address");
}  // namespace ShopInfoKey

inline ShopInfo emptyShopInfo() {
    return {{ShopInfoKey::kName, QString()},
            {ShopInfoKey::kPhone, QString()},
            {ShopInfoKey::kAddress, QString()}};
}
