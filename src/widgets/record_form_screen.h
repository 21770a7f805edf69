#pragma once

#include "app/my_app.h"
#include "utils/future_watch.h"
#include "widgets/elements.h"
#include "widgets/screen_frame.h"

#include <QColor>
#include <QFuture>

class FormField;
class LoadingIndicator;
class QLabel;
class QPushButton;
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
  public:
    void save();
    bool isSaving() const { return _isSaving; }

    ScreenFrame* frame() const { return _frame; }
    QPushButton* submitButton() const { return _submit; }
    QPushButton* cancelButton() const { return _cancel; }
    QLabel* headingLabel() const { return _heading; }

  protected:
    RecordFormScreen(const RecordFormOptions& options, QWidget* parent);

    void addField(FormField* field);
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
    bool _isSaving = false;

  private:
    void saved();
    void saveFailed(const QString& error);
    void showSaving();

    ScreenFrame* _frame;
    QVBoxLayout* _fields;
    QList<FormField*> _formFields;
    QLabel* _heading;
    QPushButton* _submit;
    LoadingIndicator* _spinner;
    QPushButton* _cancel;
};
