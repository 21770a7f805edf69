#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QTimer;

// A selector for one record out of a list (a customer, product, category or unit): a filled
// field showing the chosen record's text, or a grey placeholder. A click opens a pop-up
// directly below the field (above it when the window has more room there), at most 350 pixels
// high and never lower than a few rows, as wide as the records' texts need within the window
// (each row cut with "…" beyond), with a search box and the records. One
// second after the last keystroke the pop-up keeps the records whose text contains the typed
// text, ignoring case, and says "No data found" when none is left. Choosing a row closes the
// pop-up and emits selected(value). From the keyboard: Enter, Space or Down on the field opens
// the pop-up; in its search box Down and Up walk the rows, Enter chooses the row walked to (the
// first when none), Escape closes it. The chosen text is plain and cut with "…" when too long.
//
//   auto* customer = new SearchableDropdown;
//   customer->setLabel(...); customer->setHint(...); customer->setPrefixIcon("person");
//   customer->setItems({{c.name, c.phone, c.id}, ...});
//   customer->setValidator([](auto& item) { return item ? QString() : QStringLiteral("..."); });
class SearchableDropdown : public QWidget {
    Q_OBJECT
  public:
    struct Item {
        QString text;    // shown and searched
        QString detail;  // an optional second line (a customer's phone)
        QVariant value;  // what the screen gets back
    };
    using Validator = std::function<QString(const std::optional<Item>& chosen)>;

    static constexpr int kMaxPopupHeight = 350;
    static constexpr int kFilterDelayMs = 1000;

    explicit SearchableDropdown(QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setHint(const QString& placeholder);
    // A field of this height in place of the form's 48 pixels (the filter bars of the lists and
    // reports), with slimmer margins inside.
    void setFieldHeight(int height);
    void setSearchHint(const QString& hint);
    void setPrefixIcon(const QString& iconName);
    void setItems(QList<Item> items);
    const QList<Item>& items() const { return _items; }
    // Chooses the item whose value equals value; an unknown value chooses none.
    void setCurrentValue(const QVariant& value);
    std::optional<Item> currentItem() const;
    QVariant currentValue() const;
    // What the field shows: the chosen text, or the placeholder (whole, before any "…").
    QString shownText() const;
    // The row Enter would choose now (-1: none walked to yet).
    int currentListedRow() const;

    void setValidator(Validator validator) { _validator = std::move(validator); }
    // Runs the validator and shows its message under the field; while one shows, every new
    // choice runs it again (a good choice clears it).
    bool validate();
    QString errorText() const;

  Q_SIGNALS:
    void selected(const QVariant& value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openPopup();
    void closePopup();
    bool isPopupOpen() const;
    // Chooses the listed row (as a click on it does).
    void chooseListedRow(int row);
    void applyFilter();
    void fillRows();
    // Where the pop-up opens for the rows listed now.
    QRect popupGeometry() const;
    void updateField();

    QList<Item> _items;
    // What the rows show of each item: its text and detail bounded (boundedText), so a stored
    // text of megabytes is never measured or drawn whole.
    QList<Item> _shown;
    // Each item's whole text without case, for the search: made at the first search after
    // setItems, then kept.
    QList<QString> _folded;
    QList<int> _listed;  // indexes into _items
    int _current = -1;
    QString _filter;
    QLabel* _label;
    QWidget* _field;
    QLabel* _icon;
    ElidedLabel* _text;
    QLabel* _error;
    QString _placeholder;
    QFrame* _popup;
    QLineEdit* _search;
    // The listed rows are a model over _items and _listed: opening or filtering resets it
    // rather than making one item per record, so a picker of thousands opens as fast as ten.
    class RowsModel;
    QListView* _rows;
    RowsModel* _rowsModel;
    QLabel* _noData;
    QTimer* _filterTimer;
    Validator _validator;
};
