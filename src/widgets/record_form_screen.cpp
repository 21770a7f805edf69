/*
 * Builds a form page inside a ScreenFrame: a heading box, a column of fields that the screen adds,
 * then the submit and cancel buttons, with a spinner page stacked beside it for loading. save runs
 * each watched field's validate and each added check. Only if all of them pass does it mark the
 * submit button busy and call submit. The screen then ends the save with saved, which shows the
 * success message and closes the page with true, or with saveFailed, which shows the error and
 * leaves the form open for another try. On the first show the tab order is arranged so that the
 * buttons follow the fields, and focus goes to the first field.
 */
#include "widgets/record_form_screen.h"

#include "widgets/busy_button.h"
#include "widgets/form_field.h"
#include "widgets/icons.h"
#include "widgets/loading_indicator.h"
#include "widgets/theme.h"
#include "widgets/wrapped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

RecordFormScreen::RecordFormScreen(const RecordFormOptions& options, QWidget* parent)
    : QWidget(parent), _options(options) {
    setObjectName(QStringLiteral("recordFormScreen"));
    _frame = new ScreenFrame(options.header, this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(_frame);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("formScroll"));
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("formColumn"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addSpacing(20);

    auto* info = new QWidget(form);
    info->setObjectName(QStringLiteral("infoBox"));
    info->setAttribute(Qt::WA_StyledBackground);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(16, 12, 16, 12);
    infoRow->setSpacing(12);
    _headingIcon = Icons::label(QStringLiteral("info_outline"), 24, options.tint, info);
    infoRow->addWidget(_headingIcon);
    _heading = new WrappedLabel(options.heading, info);
    _heading->setTextFormat(Qt::PlainText);
    _heading->setObjectName(QStringLiteral("formHeading"));
    _heading->setWordWrap(true);
    Elements::setTextStyle(_heading, {Elements::TextSize::Subtitle, Elements::Tone::Normal,
                                      Elements::Weight::SemiBold});
    infoRow->addWidget(_heading, 1);
    column->addWidget(info);
    column->addSpacing(24);

    _fields = new QVBoxLayout;
    _fields->setSpacing(16);
    column->addLayout(_fields);
    column->addSpacing(30);

    // The options choose the submit wording: editing gets the edit label, otherwise the add label.
    _submit =
        new BusyButton(options.editing ? QStringLiteral("ပြင်ဆင်ရန်") : QStringLiteral("ထည့်ရန်"), form);
    _submit->setObjectName(QStringLiteral("submitButton"));
    _submit->setFixedHeight(55);
    _submit->setProperty("tone", Elements::name(options.submitTone));
    connect(_submit, &QPushButton::clicked, this, &RecordFormScreen::save);
    // A plain QBoxLayout, not a QVBoxLayout, so setButtonsSideBySide can switch its direction
    // later.
    _buttons = new QBoxLayout(QBoxLayout::TopToBottom);
    _buttons->setSpacing(16);
    _buttons->addWidget(_submit);
    column->addLayout(_buttons);

    _cancel = new QPushButton(QStringLiteral("မလုပ်တော့ပါ"), form);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    _cancel->setFixedHeight(50);
    _cancel->setCursor(Qt::PointingHandCursor);
    connect(_cancel, &QPushButton::clicked, this, [this] { PageStack::closePage(this); });
    _buttons->addWidget(_cancel);
    column->addSpacing(20);
    column->addStretch();

    scroll->setWidget(form);
    // The scroll area is the stack's first page, which is the page setLoading(false) returns to
    // through widget(0).
    _pages = new QStackedWidget;
    _pages->addWidget(scroll);
    _loading = LoadingIndicator::centred(_pages);
    _pages->addWidget(_loading);
    _frame->setContent(_pages);
}

void RecordFormScreen::watchField(FormField* field) {
    _formFields.append(field);
    // Only the first watched field becomes the first focus, unless setFirstFocus was already
    // called.
    if (!_firstFocus)
        setFirstFocus(field->input());
}

void RecordFormScreen::setFirstFocus(QWidget* widget) {
    _firstFocus = widget;
    // The page stack focuses the page it shows: the focus goes on to the first field.
    setFocusProxy(widget);
}

void RecordFormScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // This runs once, on the first show, so it also covers the fields the screen added after
    // construction.
    if (!_ordered)
        orderButtonsLast();
    if (!_focusedOnce)
        focusFirst();
}

void RecordFormScreen::orderButtonsLast() {
    // The buttons were made before the form's fields: Tab from the last field goes on to them,
    // not past the form.
    _ordered = true;
    QWidget* form = _submit->parentWidget();
    QWidget* last = nullptr;
    // Walks the whole focus chain from the form back to the form, keeping the last tab-focusable
    // descendant that has no focus proxy. For a chain of submit, cancel, A, B, last becomes B, and
    // the order set below is B, submit, cancel.
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
        if (w != _submit && w != _cancel && form->isAncestorOf(w) &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            last = w;
    }
    if (last)
        setTabOrder(last, _submit);
    setTabOrder(_submit, _cancel);
}

void RecordFormScreen::focusFirst() {
    // While the spinner page is current the first field is not visible, so _focusedOnce stays
    // false and setLoading(false) tries again.
    if (!_firstFocus || !_firstFocus->isVisibleTo(this))
        return;
    _focusedOnce = true;
    _firstFocus->setFocus(Qt::OtherFocusReason);
}

void RecordFormScreen::addCheck(std::function<bool()> check) {
    _checks.append(std::move(check));
}

void RecordFormScreen::setHeading(const QString& icon, const QString& text) {
    _headingIcon->setPixmap(Icons::glyph(icon, 24, _options.tint));
    _heading->setText(text);
}

void RecordFormScreen::setButtonsSideBySide(bool sideBySide, int height) {
    _buttons->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Leaving side-by-side mode restores the default heights of 55 and 50; the height argument
    // applies only side by side.
    _submit->setFixedHeight(sideBySide ? height : 55);
    _cancel->setFixedHeight(sideBySide ? height : 50);
}

void RecordFormScreen::setLoading(bool loading) {
    _pages->setCurrentWidget(loading ? _loading : _pages->widget(0));
    // A form that opened on its spinner focuses its first field once the fields show.
    if (!loading && !_focusedOnce && isVisible())
        focusFirst();
}

void RecordFormScreen::addField(FormField* field) {
    _fields->addWidget(field);
    watchField(field);
}

void RecordFormScreen::setEnterAction(FormField* field, bool saves) {
    if (saves) {
        connect(field, &FormField::enterPressed, this, &RecordFormScreen::save);
    } else {
        connect(field, &FormField::enterPressed, field, [field] { field->input()->clearFocus(); });
    }
}

void RecordFormScreen::setEnterAction(FormField* field, FormField* next) {
    connect(field, &FormField::enterPressed, next,
            [next] { next->input()->setFocus(Qt::TabFocusReason); });
}

void RecordFormScreen::save() {
    // A click or an Enter that comes while a save is running is ignored, so submit is never called
    // twice at once.
    if (_isSaving)
        return;
    bool valid = true;
    // Calling validate before && valid means every field runs its validation and shows its own
    // error, even after an earlier field has failed.
    for (FormField* field : _formFields)
        valid = field->validate() && valid;
    for (const auto& check : _checks)
        valid = check() && valid;
    if (!valid)
        return;
    _isSaving = true;
    showSaving();
    submit();
}

void RecordFormScreen::showSaving() {
    _submit->setBusy(_isSaving);
}

void RecordFormScreen::saved() {
    PageStack::showMessage(this, _options.successText, MessageKind::Success, _options.successMs);
    // The busy state is cleared before the page closes with true, which tells the opener that a
    // record was saved.
    _isSaving = false;
    showSaving();
    PageStack::closePage(this, true);
}

void RecordFormScreen::saveFailed(const QString& error) {
    PageStack::showMessage(this, QStringLiteral("အမှားရှိပါသည်: ") + error, MessageKind::Error,
                           _options.errorMs);
    // The form stays open with its input kept, and the submit button is usable again.
    _isSaving = false;
    showSaving();
}
