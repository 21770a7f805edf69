#pragma once

#include <QString>
#include <QStringDecoder>

// Texts made from UTF-8 one after another into shared blocks: each text is a QString of its
// own, but the texts of one block share that block's one allocation (and its reference count)
// in place of one allocation each.
//
// A read that makes many short texts on the database thread hands them to the screen's thread,
// which frees them there. Made one by one, every text is an allocation touched by both
// processors, made on one and freed on the other; a block is one. Each text is a whole QString
// (a copy shares it; a change copies it out first while anything else holds the block), and the
// block is freed with the last of its texts. A text left alone in its block, the others freed
// and the block filled, may grow in place over what they held: nothing reads there any more.
//
// One block at a time is being filled; a text too long to be worth sharing a block gets an
// allocation of its own. Used by one thread.
class TextBlock {
  public:
    // The text the UTF-8 bytes hold, exactly as QString::fromUtf8 makes it.
    QString make(const char* utf8, qsizetype bytes);

    // Whether the bytes are all ASCII (each one a UTF-16 unit of the same value).
    static bool isAscii(const char* text, qsizetype bytes);

    // Units a block holds, the terminating zero of each text included.
    static constexpr qsizetype kUnits = 1024;
    // A text of more UTF-8 bytes than this has its own allocation.
    static constexpr qsizetype kLongest = kUnits / 4;

  private:
    QString _block;         // the block being filled: its texts share its allocation
    qsizetype _filled = 0;  // units of it taken
    // As QString::fromUtf8 decodes: each text on its own, a leading byte order mark dropped.
    QStringDecoder _decode{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};
