#pragma once

#include <QAbstractListModel>
#include <QList>

#include <functional>

// The rows of a paged list: the records shown, plus, when asked, one end row after them (the
// "Loading more..." row). Display text of a record comes from a function of the screen.
class PagedRowsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int kEndRowRole = Qt::UserRole + 1;
    using QAbstractListModel::QAbstractListModel;

    virtual int recordCount() const = 0;
    bool hasEndRow() const { return _endRow; }
    void setEndRow(bool shown);
    bool isEndRow(const QModelIndex& index) const {
        return _endRow && index.row() == recordCount();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : recordCount() + (_endRow ? 1 : 0);
    }

  private:
    bool _endRow = false;
};

template <class R>
class RecordListModel : public PagedRowsModel {
  public:
    explicit RecordListModel(std::function<QString(const R&)> text, QObject* parent = nullptr)
        : PagedRowsModel(parent), _text(std::move(text)) {}

    const QList<R>& rows() const { return _rows; }
    const R& at(int row) const { return _rows.at(row); }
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
        if (role == kEndRowRole)
            return isEndRow(index);
        if (isEndRow(index))
            return {};
        if (role == Qt::DisplayRole)
            return _text(_rows.at(index.row()));
        return {};
    }

  private:
    std::function<QString(const R&)> _text;
    QList<R> _rows;
};
