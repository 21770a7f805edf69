#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <functional>

// The rows of a list that reads them a page at a time: the rows held, plus, when asked, one end
// row after them (the "Loading more..." row). The view asks for the rows that follow through
// canFetchMore and fetchMore, which the model hands to its reader (MoreRows): whoever knows
// where the rows come from reads them and appends them.
class PagedRowsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        // The record of a row (RecordListModel: a const R*, valid until the rows change); none on
        // the end row.
        RecordRole = Qt::UserRole + 1,
        // True on the end row.
        EndRowRole,
        // The first role free for a model's own texts of a row.
        FirstOwnRole,
    };

    // Reads the rows that follow those held, when the view wants them.
    class MoreRows {
      public:
        // Whether more rows may follow and none are being read now.
        virtual bool mayReadMore() const = 0;
        virtual void readMore() = 0;

      protected:
        ~MoreRows() = default;
    };

    using QAbstractListModel::QAbstractListModel;

    virtual int recordCount() const = 0;
    bool hasEndRow() const { return _endRow; }
    void setEndRow(bool shown);
    bool isEndRow(const QModelIndex& index) const {
        return _endRow && index.row() == recordCount();
    }
    void setMoreRows(MoreRows* reader) { _more = reader; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : recordCount() + (_endRow ? 1 : 0);
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && _more && _more->mayReadMore();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (canFetchMore(parent))
            _more->readMore();
    }

  protected:
    // The end row's own answer, for any role (a model's data starts with it).
    QVariant endRowData(int role) const { return role == EndRowRole ? QVariant(true) : QVariant(); }

  private:
    bool _endRow = false;
    MoreRows* _more = nullptr;
};

// A paged list of records of type R. Each row answers its record (RecordRole, read with
// recordOf<R>), its display text (Qt::DisplayRole) and the texts of the roles a screen gives
// (setText: the names a card shows beside its record, as the screen holds them).
template <class R>
class RecordListModel : public PagedRowsModel {
  public:
    using Text = std::function<QString(const R&)>;

    explicit RecordListModel(Text text, QObject* parent = nullptr) : PagedRowsModel(parent) {
        setText(Qt::DisplayRole, std::move(text));
    }

    // The text of role for a record (FirstOwnRole on, or Qt::DisplayRole).
    void setText(int role, Text text) { _texts.insert(role, std::move(text)); }

    const QList<R>& rows() const { return _rows; }
    const R& at(int row) const { return _rows.at(row); }
    // The record of row, or nullptr when row holds none.
    const R* find(int row) const {
        return row >= 0 && row < recordCount() ? &_rows.at(row) : nullptr;
    }
    int recordCount() const override { return static_cast<int>(_rows.size()); }

    void setRows(QList<R> rows) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
    }
    void clear() { setRows({}); }
    void append(const QList<R>& rows) {
        if (rows.isEmpty())
            return;
        const int first = recordCount();
        beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
        _rows.append(rows);
        endInsertRows();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
            return {};
        if (isEndRow(index))
            return endRowData(role);
        if (role == RecordRole)
            return QVariant::fromValue(&_rows.at(index.row()));
        if (role == EndRowRole)
            return false;
        const auto text = _texts.constFind(role);
        return text == _texts.cend() ? QVariant() : QVariant((*text)(_rows.at(index.row())));
    }

  private:
    QHash<int, Text> _texts;
    QList<R> _rows;
};

// The record a row of a RecordListModel<R> holds; nullptr on the end row or an invalid index.
template <class R>
const R* recordOf(const QModelIndex& index) {
    return index.data(PagedRowsModel::RecordRole).template value<const R*>();
}
