#pragma once

#include <QLabel>

// A one-line label for a text from data (a customer's or a product's name): plain text, cut
// with "…" at the end to the width its layout gives it, only where a line may end
// (SyllableWrap::elided), so a long name never pushes its neighbours or shows half a syllable.
// text() is what shows; fullText() the whole text as far as any line can show it (boundedText): a
// stored text of megabytes is never held, measured or elided whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return _full; }

    // As wide as the whole text, measured as the cut measures it: a layout that gives the label
    // what it asks for sees the text whole (a hint from the cut text would shrink with it).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void elide();

    QString _full;
};
