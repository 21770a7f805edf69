#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QTimer;

// A report's text search: an optional label ("🔍 ရှာဖွေ:") and a one-line field with a search
// icon in front and, while a query is applied, a clear icon at the end. Every change of the
// text restarts a 400 ms timer; when it fires, searched(text as typed) is emitted. The clear icon
// empties the field and emits cleared() at once.
class ReportSearchField : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDebounceMs = 400;

    // width 0: the field takes the row's width.
    ReportSearchField(bool labelled, const QString& hint, int width, int height,
                      QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return _edit; }
    // The applied query decides whether the clear icon shows.
    void setApplied(const QString& query);
    // Empties the field without searching (a reset).
    void clear();

  Q_SIGNALS:
    void searched(const QString& text);
    void cleared();

  private:
    QLineEdit* _edit;
    QAction* _clear;
    QTimer* _debounce;
};
