#include "widgets/fitted_hint.h"

#include "utils/syllable_wrap.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

constexpr const char* kWholeHint = "fittedHintWhole";
constexpr const char* kCutter = "fittedHintCutter";
// Qt keeps a few pixels between the hint and the field's edges and icons; the cut leaves a
// little more than that, so the hint it gives always fits and Qt never cuts it again.
constexpr int kSpare = 6;

// The width the hint may take: the field's text area less its margins and the icons standing
// inside it (the search and clear icons are tool buttons the field places on its sides).
int hintRoom(const QLineEdit* edit) {
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.rect = edit->rect();
    frame.lineWidth = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit)
                          : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect text = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                           .marginsRemoved(edit->textMargins());
    int left = text.left();
    int right = text.right();
    for (const QToolButton* icon :
         edit->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!icon->isVisibleTo(edit))
            continue;
        const QRect at = icon->geometry();
        if (at.center().x() < edit->width() / 2)
            left = qMax(left, at.right() + 1);
        else
            right = qMin(right, at.left() - 1);
    }
    return right - left + 1 - kSpare;
}

class HintCutter : public QObject {
  public:
    explicit HintCutter(QLineEdit* edit) : QObject(edit), _edit(edit) {
        edit->installEventFilter(this);
    }

    void cut() {
        const QString whole = _edit->property(kWholeHint).toString();
        const int room = hintRoom(_edit);
        const QString shown =
            room > 0 ? SyllableWrap::elided(whole, QFontMetricsF(_edit->font()), room) : whole;
        if (_edit->placeholderText() != shown)
            _edit->setPlaceholderText(shown);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _edit) {
            switch (event->type()) {
                case QEvent::Resize:
                case QEvent::Show:
                case QEvent::FontChange:
                case QEvent::StyleChange:
                case QEvent::Polish:
                    cut();
                    break;
                case QEvent::ActionAdded:
                case QEvent::ActionChanged:
                case QEvent::ActionRemoved:
                    // The field shows or hides the action's icon only after this event.
                    QMetaObject::invokeMethod(this, &HintCutter::cut, Qt::QueuedConnection);
                    break;
                default:
                    break;
            }
        }
        return false;
    }

  private:
    QLineEdit* _edit;
};

}  // namespace

void FittedHint::set(QLineEdit* edit, const QString& hint) {
    edit->setProperty(kWholeHint, hint);
    auto* cutter = edit->property(kCutter).value<QObject*>();
    if (!cutter) {
        cutter = new HintCutter(edit);
        edit->setProperty(kCutter, QVariant::fromValue<QObject*>(cutter));
    }
    static_cast<HintCutter*>(cutter)->cut();
}

QString FittedHint::of(const QLineEdit* edit) {
    const QVariant whole = edit->property(kWholeHint);
    return whole.isValid() ? whole.toString() : edit->placeholderText();
}
