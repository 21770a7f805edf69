#pragma once

#include "support/await.h"
#include "support/screen_state.h"
#include "support/test_folders.h"

#include "app/my_app.h"
#include "database/base_database_helper.h"
#include "widgets/message_bar.h"

#include <QCoreApplication>
#include <QDate>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

// Types text into the focused-or-given widget the way an input method commits it: QTest's key
// clicks abort on Burmese letters. eachCharacter commits one UTF-16 unit at a time, so a line
// edit changes once per character, as with typing.
inline void typeText(QWidget* widget, const QString& text, bool eachCharacter = false) {
    widget->setFocus();
    auto commit = [widget](const QString& piece) {
        QInputMethodEvent event;
        event.setCommitString(piece);
        QCoreApplication::sendEvent(widget, &event);
    };
    if (!eachCharacter) {
        commit(text);
        return;
    }
    for (const QChar c : text)
        commit(QString(c));
}

// Runs the event loop until condition holds or timeoutMs passes; answers whether it held. The
// deadlines of these waits only end a test that would otherwise hang: a loaded machine may take
// many seconds for what takes milliseconds on a quiet one.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 60000) {
    return QTest::qWaitFor(condition, timeoutMs);
}

// Finds the first child of type T whose text (QLabel, QAbstractButton) is text, or nullptr.
template <typename T>
T* findWithText(const QWidget* root, const QString& text) {
    for (T* child : root->findChildren<T*>()) {
        if (child->text() == text)
            return child;
    }
    return nullptr;
}

// The child of type T whose object name is name; a test that asks for one that is not there
// fails (the exception ends it) rather than going on with a null pointer.
template <typename T>
T* named(const QObject* root, const QString& name) {
    T* child = root->findChild<T*>(name);
    if (!child) {
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named "
                      << name.toStdString();
        throw std::runtime_error("widget not found");
    }
    return child;
}

class PagedListScreenBase;
class PagedRowsModel;
class SearchableDropdown;
// Clicks button number button (0 is the first) of the card in row, scrolled into view first; on
// a sale card the number is a SaleCardDelegate::ButtonId.
void clickCardButton(PagedListScreenBase* list, int row, int button);

// A paged list's rows as its list ("recordList") shows them: the records and the end row.
PagedRowsModel* rowsOf(const QWidget* list);
// The end row ("Loading more..."), while it stands at the end of the list; else nullptr.
QWidget* endRowOf(const QWidget* list);
// Whether the end row stands in view at the end of the list: the list is fetching its next page.
bool endRowInView(const QWidget* list);
// The page the page text shows ("စာမျက်နှာ 2 / 3" is 2), 0 while it shows none.
int shownPage(const QWidget* list);
// Types text into the list's search box and searches at once, as the pause after the last key
// would (no waiting on the search delay).
void searchNow(QWidget* list, const QString& text);

// Ends the pause of the timer named name under owner now, as its running out would: a test
// never waits for a screen's clock.
void endPause(const QObject* owner, const QString& name);

// What a paged list searches for, followed through its loadStarted signal from the moment the
// watch is made: a search sets it, a full load keeps it, and a load begun with the search cleared
// (the clear button hidden) empties it.
class SearchWatch {
  public:
    explicit SearchWatch(PagedListScreenBase* list);
    ~SearchWatch();
    SearchWatch(const SearchWatch&) = delete;
    SearchWatch& operator=(const SearchWatch&) = delete;
    const QString& text() const { return _text; }

  private:
    QString _text;
    QMetaObject::Connection _connection;
};

// A click on the picker's field, which opens its pop-up.
void openDropdown(SearchableDropdown* picker);
// Whether the picker's pop-up shows.
bool dropdownOpen(const SearchableDropdown* picker);
// A click on the listed row of the picker's pop-up (opened first when it is closed), scrolled
// into view first.
void clickDropdownRow(SearchableDropdown* picker, int row);
// The texts of the rows the picker's pop-up lists now, top to bottom, as its rows show them (the
// record's text, the detail under it left out); empty when "No data found" shows.
QStringList dropdownRows(const SearchableDropdown* picker);
// Opens picker and clicks its row of the record of value.
void chooseValue(SearchableDropdown* picker, const QVariant& value);

// The message bar as it shows: its kind by the look the theme colours (the bar's "kind"), whether
// it floats clear of the window's edges, and how long the message shown stays up (its timer).
MessageKind shownKind(const MessageBarHost* bar);
// The text the bar reads on the screen (a message too long for its strip cut to it, as shown);
// empty while no message shows.
QString barText(const MessageBarHost* bar);
bool shownFloating(const MessageBarHost* bar);
int shownForMs(const MessageBarHost* bar);
// Ends the message shown as its time running out does: the next waiting one shows, or the bar
// hides. No wait for the time itself.
void endShownMessage(MessageBarHost* bar);
// Runs the event loop until seen holds or timeoutMs passes, ending at once each message the bar
// shows meanwhile (as its time running out does): the messages before the one awaited go without
// their slots being waited out. Answers whether seen held.
bool waitThroughMessages(MessageBarHost* bar, const std::function<bool()>& seen,
                         int timeoutMs = 60000);

// The messages a bar shows from the moment the watch is made (the one shown then too).
class MessageWatch {
  public:
    explicit MessageWatch(MessageBarHost* bar);
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;
    // The newest message: every message shown or waiting ends at once, as their time running out
    // would, and the last one to show is the answer (empty while none has shown). Its kind too.
    QString newest();
    MessageKind newestKind();

  private:
    MessageBarHost* _bar;
    QString _text;
    MessageKind _kind = MessageKind::Success;
    QMetaObject::Connection _connection;
};

// A click on day in a date picker's calendar, as the calendar reports a click on the day's cell.
void clickCalendarDay(const QWidget* picker, QDate day);

// The entry of a side menu whose label is label (as a screen reader names it), or nullptr.
QWidget* menuEntry(const QWidget* menu, const QString& label);

// A left click in the middle of widget (a menu tile, a painted chip).
inline void clickMiddle(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A plain page for the shell's tests to push: the usual frame with title as its title.
class TestPage : public QWidget {
  public:
    explicit TestPage(const QString& title, QWidget* parent = nullptr);
};

class QListView;
// Clicks the painted button of row in a report's rows (the sale report's detail), scrolled into
// view first.
void clickReportRowButton(QListView* rows, int row);

// The texts of the labels, in every shown window, that contain needle and would be drawn as
// rich text (a rich-text format, or Qt's guess from a text that looks like markup): what a
// person would see as bold, underlined or with its tags gone. Empty when every one is plain.
QStringList labelsShowingAsMarkup(const QString& needle);

// The texts widget paints, as drawn (after any cut with "…"), each run of one font with where it
// starts: what a person reads on painted rows and cards. The viewport of a list has its rows laid
// out first.
struct PaintedText {
    QString text;
    QPointF at;
};
QList<PaintedText> paintedTexts(QWidget* widget);
// The painted texts of widget joined into one (runs in the order they are drawn).
QString paintedText(QWidget* widget);

// Inserts count rows of (name, created_at, updated_at) into table in one transaction, names
// "<prefix> 1" to "<prefix> count"; answers nothing.
void insertNamedRows(const QString& table, int count, const QString& prefix);

// A fresh database in temporary folders and a shown application root per test.
class UiTest : public ::testing::Test {
  protected:
    TestFolders folders;
    std::unique_ptr<MyApp> root;

    void SetUp() override { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }
    void TearDown() override {
        root.reset();
        QCoreApplication::processEvents();
    }

    // Shows a root of the given width whose home page is home (a MainScreen when null).
    MyApp* showRoot(QWidget* home, int width, int height = 800);

    template <typename T>
    T* topAs() const {
        return qobject_cast<T*>(root->top());
    }

    static qint64 countRows(const QString& table);
};
