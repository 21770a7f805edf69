#pragma once

#include "utils/future_watch.h"
#include "widgets/elements.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"

#include <QColor>
#include <QFuture>

#include <functional>

class FormField;
class BusyButton;
class LoadingIndicator;
class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// What one form says.
struct RecordFormOptions {
    HeaderOptions header;                              // trailing Close, the add or edit title
    bool editing = false;                              // a record was handed over
    QString heading;                                   // the information box's text
    QColor tint;                                       // the information icon's colour
    Elements::Tone submitTone = Elements::Tone::Info;  // the submit button's fill
    QString successText;                               // green, shown as the form closes
    int successMs = 2000;
    int errorMs = 3000;
};

// The add-or-edit form shared by the product, category, unit, customer and expense forms,
// inside a ScreenFrame with a close button: an information box with the heading, the fields,
// the submit button ("ပြင်ဆင်ရန်" when editing, "ထည့်ရန်" when adding) and the cancel button
// "မလုပ်တော့ပါ". save() validates every field at once and stops on a message; otherwise it
// marks the form as saving (the submit button disabled, a spinner in place of its label, and
// no second save, Enter included), lets the screen write its record, shows the success message
// and closes the page with true. On a failure it shows "အမှားရှိပါသည်: " + the error and the
// page stays open.
//
// A form derives from it, adds its fields with addField(), and implements submit(), which
// builds the record from the trimmed texts and hands the repository's future to finishSave().
class RecordFormScreen : public QWidget {
    Q_OBJECT
  protected:
    RecordFormScreen(const RecordFormOptions& options, QWidget* parent);

    // The page's frame, whose header a form writes to (its wide information).
    ScreenFrame* frame() const { return _frame; }

    void addField(FormField* field);
    // A form that lays its fields out itself: the field is checked on save but placed by the
    // form, inside fieldsLayout().
    void watchField(FormField* field);
    QVBoxLayout* fieldsLayout() const { return _fields; }
    // A further check run with the fields' on save (a picker): answers whether it passed.
    void addCheck(std::function<bool()> check);
    // The information box's icon (Material Icons name) and heading.
    void setHeading(const QString& icon, const QString& text);
    // The submit and cancel buttons side by side at height each, or one under the other (55
    // and 50 high), as the form starts.
    void setButtonsSideBySide(bool sideBySide, int height = 40);
    // While loading, the form gives way to the centred spinner.
    void setLoading(bool loading);
    // The widget that has the keyboard focus when the form opens; by default the first field
    // added or watched.
    void setFirstFocus(QWidget* widget);
    // Enter in the field saves (saves true) or only lets go of the keyboard focus.
    void setEnterAction(FormField* field, bool saves);
    // Enter in the field moves the keyboard focus to next.
    void setEnterAction(FormField* field, FormField* next);
    virtual void submit() = 0;

    template <typename T>
    void finishSave(QFuture<T> future) {
        whenDone(
            this, future, [this](const auto&...) { saved(); },
            [this](const QString& error) { saveFailed(error); });
    }

    RecordFormOptions _options;

    void showEvent(QShowEvent* event) override;

  private:
    void save();
    void focusFirst();
    void orderButtonsLast();

    void saved();
    void saveFailed(const QString& error);
    void showSaving();

    bool _isSaving = false;
    bool _focusedOnce = false;
    bool _ordered = false;
    QWidget* _firstFocus = nullptr;
    ScreenFrame* _frame;
    QVBoxLayout* _fields;
    QList<FormField*> _formFields;
    QList<std::function<bool()>> _checks;
    QStackedWidget* _pages;
    QWidget* _loading;
    QLabel* _headingIcon;
    QLabel* _heading;
    QBoxLayout* _buttons;
    BusyButton* _submit;
    QPushButton* _cancel;
};
