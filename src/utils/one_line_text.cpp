#include "utils/one_line_text.h"

namespace {

bool breaksTheLine(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

}  // namespace

QString oneLineText(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && !breaksTheLine(text[at]))
        ++at;
    if (at == text.size())
        return text;  // the usual case: nothing to copy
    QString result = text.left(at);
    result.reserve(text.size());
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (!breaksTheLine(c)) {
            result += c;
        } else if (!(c == u'\n' && at > 0 && text[at - 1] == u'\r')) {
            result += QLatin1Char(' ');  // "\r\n" is one line break, so one space
        }
    }
    return result;
}
