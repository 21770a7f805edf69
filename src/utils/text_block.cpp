#include "utils/text_block.h"

#include <cstring>

// Eight bytes at a time.
bool TextBlock::isAscii(const char* text, qsizetype bytes) {
    qsizetype i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 word;
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < bytes; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

QString TextBlock::make(const char* utf8, qsizetype bytes) {
    if (bytes == 0 || bytes > kLongest)
        return QString::fromUtf8(utf8, bytes);
    // A text never has more UTF-16 units than UTF-8 bytes; one more for its terminating zero.
    if (_block.isNull() || kUnits - _filled < bytes + 1) {
        _block = QString(kUnits, Qt::Uninitialized);
        _filled = 0;
    }
    // Written through the block's data pointer, never through QString::data(): the block is
    // shared by the texts already made, which never reach past their own ends.
    QStringPrivate& block = _block.data_ptr();
    char16_t* start = block.data() + _filled;
    qsizetype units = bytes;
    if (isAscii(utf8, bytes)) {
        for (qsizetype i = 0; i < bytes; ++i)
            start[i] = static_cast<unsigned char>(utf8[i]);
    } else {
        QChar* out = reinterpret_cast<QChar*>(start);
        units = _decode.appendToBuffer(out, QByteArrayView(utf8, bytes)) - out;
    }
    start[units] = u'\0';
    _filled += units + 1;

    QStringPrivate text = block;  // one more holder of the block's allocation
    text.setBegin(start);
    text.size = units;
    return QString(std::move(text));
}
