#include "widgets/one_line_limit.h"

#include <QLineEdit>

QString oneLineLimitMessage() {
    return QStringLiteral("စာလုံး 32,767 လုံးအထိသာ ထည့်နိုင်ပါသည်");
}

void limitOneLine(QLineEdit* edit, std::function<void()> onCut) {
    // One unit more than the limit: a text that reaches it was cut by the editor or went past
    // the limit by itself, and either way the person is told.
    edit->setMaxLength(kOneLineFieldLimit + 1);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, onCut](const QString& text) {
        if (text.size() <= kOneLineFieldLimit)
            return;
        qsizetype keep = kOneLineFieldLimit;
        if (text.at(keep).isLowSurrogate() && text.at(keep - 1).isHighSurrogate())
            --keep;
        const int cursor = qMin(edit->cursorPosition(), static_cast<int>(keep));
        edit->setText(text.left(keep));
        edit->setCursorPosition(cursor);
        if (onCut)
            onCut();
    });
}
