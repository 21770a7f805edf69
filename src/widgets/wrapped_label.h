#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>

// A word-wrapped plain-text label whose lines end only where SyllableWrap allows
// (utils/syllable_wrap.h): between Burmese syllables, between words, never inside a number.
// text() stays the text as given (nothing is inserted into it); the label measures and draws
// its own lines, so setText, the style sheet's font and the alignment work as on any QLabel.
// Only the text as far as a tall dialog's lines can show it (boundedText, kShownLinesLimit) is
// ever measured or drawn.
class WrappedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit WrappedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // What is measured and drawn: the text, bounded.
    QString shownText() const;
    // The size of the text's lines in a text width (contents less the margin).
    QSize linesSize(int textWidth) const;
    int extraWidth() const;
    int extraHeight() const;

    // The sizes measured for the text and font they were measured in, by text width: a layout
    // asks for the same widths again and again.
    mutable QString _measuredText;
    mutable QFont _measuredFont;
    mutable QHash<int, QSize> _sizes;
};
