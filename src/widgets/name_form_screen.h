#pragma once

#include "utils/local_date_time.h"
#include "widgets/form_field.h"
#include "widgets/record_form_screen.h"

#include <optional>

// The texts of a form for a record known by its name (categories, units).
struct NameFormTexts {
    QString editTitle;
    QString addTitle;
    QString heading;
    QString label;
    QString hint;
    QString prefixIcon;
    QString requiredMessage;
    QString minLengthMessage;
    QString addSuccess;
    QString editSuccess;
    QColor tint;
    Elements::Tone submitTone = Elements::Tone::Info;
    bool enterSaves = false;
};

// The one-field form of a named record: the name, checked as typed (empty or blanks only: the
// required message; one UTF-16 unit: the minimum-length message), stored trimmed. Adding sets both
// times to now; editing keeps the creation time and sets the update time to now. Two records may
// carry the same name. The counter under the field reads "<length>/50" and limits nothing.
template <class R, class Repository>
class NameFormScreen : public RecordFormScreen {
  protected:
    NameFormScreen(const NameFormTexts& texts, std::optional<R> record, QWidget* parent)
        : RecordFormScreen(formOptions(texts, record.has_value()), parent),
          _record(std::move(record)) {
        _name = new FormField(texts.label, texts.hint, texts.prefixIcon);
        _name->setValidator(
            FormField::requiredText(texts.requiredMessage, 2, texts.minLengthMessage));
        _name->showCounter(50);
        if (_record)
            _name->setText(_record->name);
        addField(_name);
        setEnterAction(_name, texts.enterSaves);
    }

    void submit() override {
        R saved;
        saved.name = _name->text().trimmed();
        const LocalDateTime now = LocalDateTime::now();
        saved.updatedAt = now;
        if (_record) {
            saved.id = _record->id;
            saved.createdAt = _record->createdAt;
            finishSave(_repository.update(saved));
        } else {
            saved.createdAt = now;
            finishSave(_repository.create(saved));
        }
    }

  private:
    static RecordFormOptions formOptions(const NameFormTexts& texts, bool editing) {
        RecordFormOptions options;
        options.header.title = editing ? texts.editTitle : texts.addTitle;
        options.header.trailing = HeaderOptions::Trailing::Close;
        options.header.trailingTooltip = QStringLiteral("ပိတ်ရန်");
        options.editing = editing;
        options.heading = texts.heading;
        options.tint = texts.tint;
        options.submitTone = texts.submitTone;
        options.successText = editing ? texts.editSuccess : texts.addSuccess;
        return options;
    }

    std::optional<R> _record;
    FormField* _name;
    Repository _repository;
};
