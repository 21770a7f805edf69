#pragma once

#include "widgets/card_delegate.h"
#include "widgets/confirm_dialog.h"
#include "widgets/repository_list_screen.h"
#include "widgets/theme.h"

#include <optional>

// The texts of a list of records known by their name (categories, units).
struct NameListTexts {
    PagedListOptions list;
    QString kindWord;       // "အမျိုးအစား": the delete dialog's title word
    QString inUse;          // refusal while products use the record
    QString deleteSuccess;  // green, after the list has reloaded
    QString deleteError;    // red prefix of a failed delete
    QColor boxFill;         // the card's initial box
    QColor letterColor;
};

// A paged list of named records over a repository with getCount, getAll, getSearchCount,
// search, hasProducts and remove: cards with the name's initial, edit and delete buttons, the
// add button, and the guarded delete (checked before the dialog and again before deleting;
// the repository itself refuses too). The screen supplies its form.
template <class R, class Repository>
class NameListScreen : public RepositoryListScreen<R, Repository> {
  protected:
    using Base = RepositoryListScreen<R, Repository>;

    NameListScreen(const NameListTexts& texts, QWidget* parent)
        : Base(
              texts.list, [](const R& record) { return record.name; }, parent),
          _texts(texts) {
        auto* delegate = new NameCardDelegate(texts.boxFill, texts.letterColor);
        this->setCardDelegate(delegate);
        QObject::connect(delegate, &CardDelegate::buttonClicked, this,
                         [this](const QString& id, int row) {
                             if (row < 0 || row >= this->_model->recordCount())
                                 return;
                             const R record = this->_model->at(row);
                             if (id == QLatin1String("edit")) {
                                 this->openPage(makeForm(record));
                             } else if (id == QLatin1String("delete")) {
                                 _showDeleteDialog(record);
                             }
                         });
        QObject::connect(this, &PagedListScreenBase::addRequested, this,
                         [this] { this->openPage(makeForm(std::nullopt)); });
    }

    // The add (no record) or edit page of this list.
    virtual QWidget* makeForm(std::optional<R> record) = 0;

    void _showDeleteDialog(const R& record) {
        if (!record.id)
            return;
        const qint64 id = *record.id;
        const QString name = record.name;
        whenDone(
            this, _repository.hasProducts(id),
            [this, id, name](bool used) {
                if (used) {
                    this->_showSnackBar(_texts.inUse, true);
                    return;
                }
                if (!this->isVisible())
                    return;
                DeleteConfirmDialog::ask(this, _texts.kindWord, name,
                                         [this, id] { _deleteRecord(id); });
            },
            // A failed first check opens nothing and says nothing; the delete checks again.
            [](const QString&) {});
    }

    void _deleteRecord(qint64 id) {
        auto failed = [this](const QString& error) {
            this->_showSnackBar(_texts.deleteError + error, true);
        };
        whenDone(
            this, _repository.hasProducts(id),
            [this, id](bool used) {
                if (used) {
                    this->_showSnackBar(_texts.inUse, true);
                    return;
                }
                this->removeThenReload(_repository.remove(id), _texts.deleteSuccess,
                                       _texts.deleteError);
            },
            failed);
    }

  protected:
    using Base::_repository;
    NameListTexts _texts;
};
