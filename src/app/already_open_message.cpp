/*
 * Builds the information box that a second copy of the program shows. The box is owned by the
 * caller. show runs it modally and destroys it once exec returns.
 */
#include "app/already_open_message.h"

#include <QMessageBox>

namespace AlreadyOpenMessage {

std::unique_ptr<QMessageBox> box() {
    auto message =
        std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Zento POS"),
                                      QStringLiteral("Zento POS ဖွင့်ထားပြီးပါပြီ"));
    // Plain text, so no part of either message is taken as rich text.
    message->setTextFormat(Qt::PlainText);
    message->addButton(QStringLiteral("ပိတ်မည်"), QMessageBox::AcceptRole);
    message->setInformativeText(
        QStringLiteral("ဤကွန်ပျူတာတွင် Zento POS ကို ဖွင့်ထားပြီး ဖြစ်ပါသည်။ ဖွင့်ထားသော ဝင်းဒိုးကို အသုံးပြုပါ၊ သို့မဟုတ် ၎င်းကို "
                       "ပိတ်ပြီးမှ ပရိုဂရမ်ကို ပြန်ဖွင့်ပါ။"));
    return message;
}

void show() {
    box()->exec();
}

}  // namespace AlreadyOpenMessage
