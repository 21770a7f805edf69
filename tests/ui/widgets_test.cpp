// The shared screen elements on their own: the confirmation dialog, the searchable selector,
// the date pickers, the logo's stand-in and the date texts.
#include "support/ui_support.h"

#include "app/my_app.h"
#include "utils/date_text.h"
#include "utils/platform_folders.h"
#include "utils/syllable_wrap.h"
#include "widgets/band_watch.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_chip.h"
#include "widgets/date_picker.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/form_field.h"
#include "widgets/icons.h"
#include "widgets/load_failure_state.h"
#include "widgets/loading_indicator.h"
#include "widgets/one_line_limit.h"
#include "widgets/row_button_delegate.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"
#include "widgets/sideways_scroll_area.h"
#include "widgets/theme.h"
#include "widgets/wrapped_label.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

// Each test gets a fresh 600×400 host widget, shown before the body runs. Widgets made with `new`
// on it are deleted with it when the fixture ends, as Qt parents delete their children, so tests
// never delete them by hand.
class WidgetsTest : public ::testing::Test {
  protected:
    QWidget host;
    // The host must be shown first so the widgets placed on it are mapped. Waits such as
    // qWaitForWindowExposed, key focus and mouse clicks through the window handle all need a real
    // window.
    void SetUp() override {
        host.resize(600, 400);
        host.show();
    }
};

// The dialog's callback must run only on Confirm. `answered` carries true or false only when a
// button is pressed. Escape or an outside click close the dialog without any answer, unless the
// dialog must be answered, where an outside click does nothing.
TEST_F(WidgetsTest, ConfirmDialogGoesOnOnlyOnTrue) {
    enum class Press { Cancel, Confirm, Escape, OutsideClick };
    struct Case {
        Press press;
        bool closesOnOutsideClick;
        bool confirmed;
        QList<bool> answers;
        bool stillOpen;
    };
    // In each row the fields read: the key pressed, whether an outside click closes the dialog,
    // whether the callback ran, the answers emitted, and whether the dialog is still shown. The
    // two rows with false in the second field belong to a dialog that must be answered.
    const Case cases[] = {
        {Press::Cancel, true, false, {false}, false},
        {Press::Confirm, true, true, {true}, false},
        {Press::Escape, true, false, {}, false},  // closing another way answers nothing
        {Press::OutsideClick, true, false, {}, false},
        // A dialog that must be answered ignores the click; the window stays blocked.
        {Press::OutsideClick, false, false, {}, true},
        {Press::Escape, false, false, {}, false},
    };
    for (const Case& c : cases) {
        // The trace tag packs both inputs into one number: press × 10 plus the outside-click flag.
        // For example, OutsideClick (3) on a must-answer dialog gives 30, and Escape (2) on a
        // closable one gives 21.
        SCOPED_TRACE(static_cast<int>(c.press) * 10 + c.closesOnOutsideClick);
        bool confirmed = false;
        QList<bool> answers;
        // The lambda captures `confirmed` by reference, so the check after the press sees whether
        // Confirm reached the callback.
        ConfirmDialog* dialog = ConfirmDialog::ask(&host,
                                                   {.title = QStringLiteral("t"),
                                                    .content = QStringLiteral("c"),
                                                    .cancelText = QStringLiteral("no"),
                                                    .confirmText = QStringLiteral("yes"),
                                                    .closesOnOutsideClick = c.closesOnOutsideClick},
                                                   [&] { confirmed = true; });
        // Connected after `ask` returns, yet before any press, so every emission that comes from
        // the press is recorded.
        QObject::connect(dialog, &ConfirmDialog::answered, [&](bool a) { answers << a; });
        // Key and mouse events sent before the dialog's window is exposed could be lost, so the
        // case waits for it first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        switch (c.press) {
            case Press::Cancel:
                dialog->cancelButton()->click();
                break;
            case Press::Confirm:
                named<QPushButton>(dialog, QStringLiteral("confirmButton"))->click();
                break;
            case Press::Escape:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            case Press::OutsideClick:
                // Through the window system, as a real click beside the dialog arrives.
                QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
                // Lets the dialog react to the outside click before the three checks below read
                // its state.
                QCoreApplication::processEvents();
                break;
        }
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(answers, c.answers);
        // Only the must-answer dialog clicked outside is expected to remain visible. Every other
        // case closes it.
        EXPECT_EQ(dialog->isVisible(), c.stillOpen);
        // The dialog left open is rejected, so the next case does not start with the host blocked
        // behind it.
        if (c.stillOpen)
            dialog->reject();
    }
}

// Names that look like markup, shown by every shared element exactly as typed.
TEST_F(WidgetsTest, SharedElementsShowNamesFromDataAsPlainText) {
    // The tags and the ampersand would be lost or altered if any label read these names as rich
    // text. Showing them unchanged proves each label uses plain text.
    const QString customer = QStringLiteral("<b>Ko & Co</b>");
    const QString category = QStringLiteral("<u>Tea</u> & Co");

    // A frame with its title and wide information, and a message bar.
    HeaderOptions options;
    // The header title takes the category name, so the frame's title label is one of the places
    // checked.
    options.title = category;
    auto* frame = new ScreenFrame(options);
    // MyApp is shown at 1200 wide, which gives the frame room for the wide information set just
    // below.
    MyApp app(frame, nullptr);
    app.resize(1200, 700);
    app.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
    frame->setWideInfo(customer);
    // A success message built from the customer's name, so the message bar's label is checked as
    // well.
    MyApp::showMessage(frame, QStringLiteral("ဖျက်ပြီး: ") + customer, MessageKind::Success);

    // The chosen customer and the pop-up's rows.
    auto* dropdown = new SearchableDropdown(frame);
    frame->setContent(dropdown);
    // Each item is text, detail and value. The detail "<i>09</i>" also carries a tag, so the
    // pop-up's second line is tested for plain text.
    dropdown->setItems({{customer, QStringLiteral("<i>09</i>"), 1}, {category, {}, 2}});
    // The selection is made by value: 1 picks the customer, whose raw name must then appear in the
    // closed field.
    dropdown->setCurrentValue(1);
    // Gives the field's label its text before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(named<ElidedLabel>(dropdown, QStringLiteral("dropdownText"))->text(), customer);
    openDropdown(dropdown);
    // Rows must list both names exactly as typed, in the order the items were given.
    EXPECT_EQ(dropdownRows(dropdown), (QStringList{customer, category}));

    // The delete question.
    QPointer<ConfirmDialog> question = DeleteConfirmDialog::ask(frame, category, category, [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
    // Both the title and the question wrap the raw category in fixed Burmese text. Any markup read
    // in the category would change these strings.
    EXPECT_EQ(named<QLabel>(question, QStringLiteral("dialogTitle"))->text(),
              category + QStringLiteral(" ဖျက်ရန်"));
    EXPECT_EQ(named<QLabel>(question, QStringLiteral("dialogContent"))->text(),
              category + QStringLiteral(" ကိုဖျက်ရန်သေချာပါသလား?"));

    // Both probes must come back empty. "Co" occurs in both names and "<i>" only in the detail, so
    // together they reach every label this test filled.
    EXPECT_EQ(labelsShowingAsMarkup(QStringLiteral("Co")), QStringList());
    EXPECT_EQ(labelsShowingAsMarkup(QStringLiteral("<i>")), QStringList());
    // Closes the question before `app` and the frame go out of scope.
    question->reject();
}

TEST_F(WidgetsTest, SearchableDropdownFiltersAfterASecondIgnoringCase) {
    auto* dropdown = new SearchableDropdown(&host);
    dropdown->setGeometry(20, 20, 300, 70);
    // The hint is what the field shows while nothing is chosen. It is checked just below, before
    // any pick.
    dropdown->setHint(QStringLiteral("pick one"));
    QList<SearchableDropdown::Item> items;
    // Thirty rows named "Customer 1" to "Customer 30", plus one Burmese row with value 99: 31 in
    // all.
    for (int i = 1; i <= 30; ++i)
        items.append({QStringLiteral("Customer %1").arg(i), {}, i});
    items.append({QStringLiteral("မောင်မောင်"), QStringLiteral("09 123"), 99});
    dropdown->setItems(items);
    // The validator returns an empty QString for a valid choice and a message otherwise. With no
    // item chosen, `validate()` fails and the message becomes the error text.
    dropdown->setValidator([](const std::optional<SearchableDropdown::Item>& item) {
        return item ? QString() : QStringLiteral("choose a customer");
    });
    dropdown->show();
    EXPECT_EQ(dropdown->shownText(), QStringLiteral("pick one"));
    EXPECT_FALSE(dropdown->validate());
    EXPECT_EQ(dropdown->errorText(), QStringLiteral("choose a customer"));

    openDropdown(dropdown);
    ASSERT_TRUE(dropdownOpen(dropdown));
    // The popup's height is capped by kMaxPopupHeight, even with 31 rows. Its top-left corner must
    // be the field's bottom-left corner in global coordinates.
    const QRect popup = named<QFrame>(dropdown, QStringLiteral("dropdownPopup"))->geometry();
    EXPECT_LE(popup.height(), SearchableDropdown::kMaxPopupHeight);
    const QWidget* field = dropdown->findChild<QWidget*>(QStringLiteral("dropdownField"));
    EXPECT_EQ(popup.topLeft(), field->mapToGlobal(QPoint(0, field->height())));  // right below
    EXPECT_EQ(dropdownRows(dropdown).size(), 31);

    // The search is typed in lower case while the names start with a capital C, so the later count
    // also shows the match ignores case.
    QTest::keyClicks(named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch")),
                     QStringLiteral("customer 2"));
    EXPECT_EQ(dropdownRows(dropdown).size(), 31);  // not yet: a second after the last key
    // Rather than wait a real second, the test checks that the delay timer is running with a 1000
    // ms interval. It then stops the timer and emits its timeout by name, which runs the filter at
    // once.
    auto* pause = named<QTimer>(dropdown, QStringLiteral("filterDelay"));
    ASSERT_TRUE(pause->isActive());
    EXPECT_EQ(pause->interval(), 1000);
    pause->stop();
    QMetaObject::invokeMethod(pause, "timeout");
    // Waits for the filtered rows to replace the full list before counting them.
    ASSERT_TRUE(waitFor([&] { return dropdownRows(dropdown).size() < 31; }));
    // "Customer 2", "Customer 20" to "Customer 29": 11 rows, matched without regard to case.
    EXPECT_EQ(dropdownRows(dropdown).size(), 11);
    // With matches present, the "No data found" label must stay hidden.
    EXPECT_FALSE(named<QLabel>(dropdown, QStringLiteral("dropdownNoData"))->isVisible());

    // The "x" is typed after the earlier "customer 2", and no name contains "customer 2x", so the
    // list becomes empty.
    typeText(named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch")), QStringLiteral("x"));
    endPause(dropdown, QStringLiteral("filterDelay"));
    ASSERT_TRUE(waitFor([&] { return dropdownRows(dropdown).isEmpty(); }));
    // An empty result shows the no-data label with its fixed English text.
    EXPECT_TRUE(named<QLabel>(dropdown, QStringLiteral("dropdownNoData"))->isVisible());
    EXPECT_EQ(named<QLabel>(dropdown, QStringLiteral("dropdownNoData"))->text(),
              QStringLiteral("No data found"));

    // The box is cleared first, so the Burmese search is not added to the earlier text.
    named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch"))->clear();
    typeText(named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch")), QStringLiteral("မောင်"));
    endPause(dropdown, QStringLiteral("filterDelay"));
    // Only "မောင်မောင်" contains the Burmese search, so exactly one row is left.
    ASSERT_TRUE(waitFor([&] { return dropdownRows(dropdown).size() == 1; }));
    QVariant chosen;
    // `selected` carries the chosen item's value, here 99, not its text.
    QObject::connect(dropdown, &SearchableDropdown::selected,
                     [&](const QVariant& v) { chosen = v; });
    clickDropdownRow(dropdown, 0);
    // Clicking the row emits the value, closes the pop-up, shows the name in the field and makes
    // the validator pass.
    EXPECT_EQ(chosen, QVariant(99));
    EXPECT_FALSE(dropdownOpen(dropdown));
    EXPECT_EQ(dropdown->shownText(), QStringLiteral("မောင်မောင်"));
    EXPECT_TRUE(dropdown->validate());
}

TEST_F(WidgetsTest, DatePickersOfferTheDaysFrom2020ToToday) {
    // All three themes must share one range: nothing chosen means today is selected, the earliest
    // day is 1 January 2020, and the latest day is today.
    for (const DarkPickerTheme theme :
         {DarkPickerTheme::Blue, DarkPickerTheme::Accent, DarkPickerTheme::Range}) {
        DatePicker empty(theme, std::nullopt, &host);
        EXPECT_EQ(named<QCalendarWidget>(&empty, QStringLiteral("pickerCalendar"))->selectedDate(),
                  QDate::currentDate());
        EXPECT_EQ(named<QCalendarWidget>(&empty, QStringLiteral("pickerCalendar"))->minimumDate(),
                  QDate(2020, 1, 1));
        EXPECT_EQ(named<QCalendarWidget>(&empty, QStringLiteral("pickerCalendar"))->maximumDate(),
                  QDate::currentDate());
    }
    // Each in its colours: the buttons' text and the chosen day in the primary colour, the day's
    // text on it in the second.
    const struct {
        DarkPickerTheme theme;
        QColor primary;
        QColor onPrimary;
    } looks[] = {{DarkPickerTheme::Blue, Theme::kBlue, Theme::kBlack},
                 {DarkPickerTheme::Accent, Theme::kAccent, Theme::kBlack},
                 {DarkPickerTheme::Range, Theme::kBlue, Theme::kWhite}};
    for (const auto& look : looks) {
        SCOPED_TRACE(static_cast<int>(look.theme));
        DatePicker picker(look.theme, std::nullopt, &host);
        // Forces style sheets and palettes to be applied now, so the colours read below are the
        // ones the picker will show.
        picker.ensurePolished();
        EXPECT_EQ(named<QPushButton>(&picker, QStringLiteral("pickerConfirm"))
                      ->palette()
                      .color(QPalette::ButtonText),
                  look.primary);
        // "qt_calendar_calendarview" is the object name QCalendarWidget gives its inner day table,
        // whose palette paints the chosen day.
        const QPalette days =
            named<QWidget>(&picker, QStringLiteral("qt_calendar_calendarview"))->palette();
        EXPECT_EQ(days.color(QPalette::Highlight), look.primary);
        EXPECT_EQ(days.color(QPalette::HighlightedText), look.onPrimary);
    }

    // Opens on the field's value; a day after today cannot be chosen.
    std::optional<QDate> picked;
    // It opens on 29 February 2024, a leap day, to show that the field's value becomes the
    // calendar's selected date.
    DatePicker* dialog = DatePicker::pick(&host, DarkPickerTheme::Accent, QDate(2024, 2, 29),
                                          [&](QDate day) { picked = day; });
    EXPECT_EQ(named<QCalendarWidget>(dialog, QStringLiteral("pickerCalendar"))->selectedDate(),
              QDate(2024, 2, 29));
    // A day three days after today is asked for. The calendar is expected to settle on today, its
    // maximum.
    named<QCalendarWidget>(dialog, QStringLiteral("pickerCalendar"))
        ->setSelectedDate(QDate::currentDate().addDays(3));
    EXPECT_EQ(named<QCalendarWidget>(dialog, QStringLiteral("pickerCalendar"))->selectedDate(),
              QDate::currentDate());
    // The day before the earliest offered one is expected to settle on 1 January 2020.
    named<QCalendarWidget>(dialog, QStringLiteral("pickerCalendar"))
        ->setSelectedDate(QDate(2019, 12, 31));
    EXPECT_EQ(named<QCalendarWidget>(dialog, QStringLiteral("pickerCalendar"))->selectedDate(),
              QDate(2020, 1, 1));
    // Confirm passes the settled date, not the date that was asked for, to the callback.
    named<QPushButton>(dialog, QStringLiteral("pickerConfirm"))->click();
    EXPECT_EQ(picked, QDate(2020, 1, 1));

    // Dismissing changes nothing.
    picked.reset();
    // This picker opens with no day. Cancel must leave `picked` unset, so the callback never runs.
    dialog = DatePicker::pick(&host, DarkPickerTheme::Blue, std::nullopt,
                              [&](QDate day) { picked = day; });
    named<QPushButton>(dialog, QStringLiteral("pickerCancel"))->click();
    EXPECT_FALSE(picked.has_value());
}

// What cannot be picked looks so: with today the 15th of May 2024, the days after it are
// greyed and the next-month arrow is off; the first offered month has no way back.
TEST_F(WidgetsTest, DatePickersDrawWhatCannotBePickedAsOff) {
    // Fixes "today" at 15 May 2024, so the greyed days and arrows below do not depend on the
    // clock.
    DatePicker::setToday(QDate(2024, 5, 15));
    // The destructor clears the fixed date even when an ASSERT returns early, so later tests see
    // the real today again.
    struct Restore {
        ~Restore() { DatePicker::setToday(std::nullopt); }
    } restore;
    const QColor off = DatePicker::unpickableColor();
    // A day counts as off when its text format's foreground is the picker's unpickable colour.
    const auto looksOff = [off](const QCalendarWidget* calendar, QDate day) {
        return calendar->dateTextFormat(day).foreground().color() == off;
    };
    // The month arrows are found by the object names QCalendarWidget gives its navigation buttons.
    const auto arrow = [](const QCalendarWidget* calendar, const char* name) {
        return calendar->findChild<QToolButton*>(QString::fromLatin1(name));
    };

    DatePicker picker(DarkPickerTheme::Accent, std::nullopt, &host);
    QCalendarWidget* calendar = named<QCalendarWidget>(&picker, QStringLiteral("pickerCalendar"));
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 15));
    EXPECT_EQ(calendar->maximumDate(), QDate(2024, 5, 15));
    ASSERT_NE(arrow(calendar, "qt_calendar_nextmonth"), nullptr);
    ASSERT_NE(arrow(calendar, "qt_calendar_prevmonth"), nullptr);
    // May 2024 holds the latest allowed day, so the next-month arrow is off and the previous-month
    // arrow is on.
    EXPECT_FALSE(arrow(calendar, "qt_calendar_nextmonth")->isEnabled());
    EXPECT_TRUE(arrow(calendar, "qt_calendar_prevmonth")->isEnabled());
    for (const int day : {16, 18, 31})  // the 18th a Saturday, which has a look of its own
        EXPECT_TRUE(looksOff(calendar, QDate(2024, 5, day))) << day;
    // Days up to and including today keep their own colour: the 1st, the 11th and the 14th, as
    // well as the 15th itself.
    for (const int day : {1, 11, 14, 15})
        EXPECT_FALSE(looksOff(calendar, QDate(2024, 5, day))) << day;

    // Once April is shown, May can be reached again, so the next-month arrow turns on.
    calendar->showPreviousMonth();
    EXPECT_TRUE(arrow(calendar, "qt_calendar_nextmonth")->isEnabled());
    // January 2020 is the first month offered, so its back arrow is off. The 31 December 2019 cell
    // shown at the start of its grid is greyed.
    calendar->setCurrentPage(2020, 1);
    EXPECT_FALSE(arrow(calendar, "qt_calendar_prevmonth")->isEnabled());
    EXPECT_TRUE(looksOff(calendar, QDate(2019, 12, 31)));

    // The range picker paints its range anew on each click and keeps the greyed days.
    DateRangePicker range(DarkPickerTheme::Range, std::nullopt, &host);
    // The range picker shares the same latest day, so its next-month arrow is also off on the
    // current month.
    EXPECT_FALSE(arrow(named<QCalendarWidget>(&range, QStringLiteral("pickerCalendar")),
                       "qt_calendar_nextmonth")
                     ->isEnabled());
    // Picking the 10th and then the 12th paints the range again. The checks below show the repaint
    // kept the 20th greyed, while the 11th is marked in blue and not greyed.
    clickCalendarDay(&range, QDate(2024, 5, 10));
    clickCalendarDay(&range, QDate(2024, 5, 12));
    EXPECT_TRUE(looksOff(named<QCalendarWidget>(&range, QStringLiteral("pickerCalendar")),
                         QDate(2024, 5, 20)));
    EXPECT_FALSE(looksOff(named<QCalendarWidget>(&range, QStringLiteral("pickerCalendar")),
                          QDate(2024, 5, 11)));
    EXPECT_EQ(named<QCalendarWidget>(&range, QStringLiteral("pickerCalendar"))
                  ->dateTextFormat(QDate(2024, 5, 11))
                  .background()
                  .color(),
              Theme::kBlue);
}

// Confirm starts disabled because no day has been picked. A click before the current start begins
// the range again from that day.
TEST_F(WidgetsTest, DateRangePickerTakesAStartAndAnEnd) {
    std::optional<std::pair<QDate, QDate>> picked;
    DateRangePicker* dialog = DateRangePicker::pick(&host, DarkPickerTheme::Range, std::nullopt,
                                                    [&](QDate from, QDate to) {
                                                        picked = {from, to};
                                                    });
    EXPECT_FALSE(named<QPushButton>(dialog, QStringLiteral("pickerConfirm"))->isEnabled());
    clickCalendarDay(dialog, QDate(2024, 5, 10));
    clickCalendarDay(dialog, QDate(2024, 5, 3));  // before the start: a new start
    // With the start now the 3rd, the 20th becomes the end, so the callback receives 3 to 20 May.
    clickCalendarDay(dialog, QDate(2024, 5, 20));
    named<QPushButton>(dialog, QStringLiteral("pickerConfirm"))->click();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->first, QDate(2024, 5, 3));
    EXPECT_EQ(picked->second, QDate(2024, 5, 20));
}

// A paste past what a one-line field takes is cut at the limit and said under the field; a
// paste within it is taken whole and says nothing.
TEST_F(WidgetsTest, APastePastTheOneLineLimitIsCutAndSaid) {
    // Built without a line count, the field is a one-line field, and `edit()` gives its QLineEdit.
    auto* field = new FormField(QStringLiteral("Name"), QString(), QStringLiteral("person"), &host);
    field->show();
    QLineEdit* edit = field->edit();
    edit->setFocus();
    // Pasting through Ctrl+V goes the way a user's paste does, through the line edit's own key
    // handling.
    const auto paste = [edit](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    // Two characters under the limit: the text is taken whole and the error label stays hidden.
    const QString within = QString(kOneLineFieldLimit - 2, u'a');
    paste(within);
    EXPECT_EQ(field->text(), within);
    EXPECT_TRUE(named<QLabel>(field, QStringLiteral("fieldError"))->isHidden());

    edit->clear();
    // 100000 characters are cut to exactly kOneLineFieldLimit. The error label shows the limit
    // message rather than losing the cut silently.
    paste(QString(100000, u'b'));
    EXPECT_EQ(field->text(), QString(kOneLineFieldLimit, u'b'));
    EXPECT_TRUE(named<QLabel>(field, QStringLiteral("fieldError"))->isVisible());
    EXPECT_EQ(named<QLabel>(field, QStringLiteral("fieldError"))->text(), oneLineLimitMessage());
    // Typing at the limit adds nothing.
    QTest::keyClick(edit, Qt::Key_C);
    // The field is full, so the typed "c" is refused and the length stays at the limit.
    EXPECT_EQ(field->text().size(), kOneLineFieldLimit);
}

TEST_F(WidgetsTest, EnterInAMultiLineFieldIsTheFormsShiftEnterALineBreak) {
    auto* single =
        new FormField(QStringLiteral("Name"), QString(), QStringLiteral("person"), &host);
    // The extra argument 3 makes a multi-line field. The checks below expect its input to be a
    // QPlainTextEdit and its `edit()` to be null.
    auto* notes =
        new FormField(QStringLiteral("Notes"), QString(), QStringLiteral("note"), 3, &host);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(single);
    layout->addWidget(notes);
    // Lets the layout give both inputs their heights before they are compared.
    QCoreApplication::processEvents();
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(notes->input()), nullptr);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(single->input()), nullptr);
    EXPECT_EQ(notes->edit(), nullptr);
    // The three-line field must be taller than the one-line field.
    EXPECT_GT(notes->input()->height(), single->input()->height());

    QSignalSpy entered(notes, &FormField::enterPressed);
    typeText(notes->input(), QStringLiteral("ညနေ ပို့ရန်"));
    // Return and keypad Enter each emit `enterPressed` and add no line. The text stays the same
    // and the document keeps one block.
    QTest::keyClick(notes->input(), Qt::Key_Return);
    QTest::keyClick(notes->input(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(entered.count(), 2);
    EXPECT_EQ(notes->text(), QStringLiteral("ညနေ ပို့ရန်"));
    EXPECT_EQ(named<QPlainTextEdit>(notes, QStringLiteral("fieldEdit"))->document()->blockCount(),
              1);
    // Shift+Enter is the one way to a new line, and it is no Enter of the form.
    QTest::keyClick(notes->input(), Qt::Key_Return, Qt::ShiftModifier);
    // Typed after Shift+Return. The count stays at 2 because the line break did not emit
    // `enterPressed`.
    typeText(notes->input(), QStringLiteral("ရန်ကုန်"));
    EXPECT_EQ(entered.count(), 2);
    EXPECT_EQ(notes->text(), QStringLiteral("ညနေ ပို့ရန်\nရန်ကုန်"));
    EXPECT_EQ(named<QPlainTextEdit>(notes, QStringLiteral("fieldEdit"))->document()->blockCount(),
              2);

    // A long text wraps onto the field's lines rather than running off to the side.
    notes->setText(
        QString(200, QLatin1Char('x')).replace(QStringLiteral("xxxxx"), QStringLiteral("xxxx ")));
    // The 200 x's become forty "xxxx " words. Layout runs before the line count is read, so the
    // first block must wrap onto more than one line and leave the horizontal scroll bar at 0.
    QCoreApplication::processEvents();
    EXPECT_GT(named<QPlainTextEdit>(notes, QStringLiteral("fieldEdit"))
                  ->document()
                  ->firstBlock()
                  .layout()
                  ->lineCount(),
              1);
    EXPECT_EQ(
        named<QPlainTextEdit>(notes, QStringLiteral("fieldEdit"))->horizontalScrollBar()->maximum(),
        0);

    // The validator and the counter read the multi-line text as they do a one-line one.
    notes->setValidator([](const QString& text) {
        return text.length() < 5 ? QStringLiteral("short") : QString();
    });
    notes->showCounter(200);
    notes->setText(QStringLiteral("abc"));
    EXPECT_EQ(named<QLabel>(notes, QStringLiteral("fieldCounter"))->text(),
              QStringLiteral("3/200"));
    EXPECT_FALSE(notes->validate());
    EXPECT_EQ(notes->errorText(), QStringLiteral("short"));
    // The one-line field still emits `enterPressed` once on a plain Return, unlike the multi-line
    // field's line break.
    QSignalSpy singleEntered(single, &FormField::enterPressed);
    QTest::keyClick(single->input(), Qt::Key_Return);
    EXPECT_EQ(singleEntered.count(), 1);
}

// The default logo is scaled to the asked height. A path with no image behind it must still give a
// 28×28 square whose pixels take the placeholder colour, checked at pixel (1, 1).
TEST(ScreenFrameLogoTest, AMissingLogoBecomesAGreySquare) {
    const QPixmap logo = ScreenFrame::logo(40);
    EXPECT_EQ(logo.height(), 40);
    const QPixmap missing = ScreenFrame::logo(28, QStringLiteral(":/assets/images/none.png"));
    ASSERT_FALSE(missing.isNull());
    EXPECT_EQ(missing.size(), QSize(28, 28));
    EXPECT_EQ(missing.toImage().pixelColor(1, 1), Theme::kLogoPlaceholder);
}

// 13:07 prints as "01:07 PM" in the padded 12-hour form and as "1:07 PM" in the month-name forms.
// 00:05 becomes "12:05 AM" and noon "12:00 PM". Dates are day first, with two-digit years in
// `shortDate`.
TEST(DateTextTest, ScreensDatesAndTimes) {
    const LocalDateTime afternoon = LocalDateTime::fromDateTime(QDate(2026, 3, 5), QTime(13, 7, 9));
    const LocalDateTime midnight = LocalDateTime::fromDateTime(QDate(2026, 12, 14), QTime(0, 5));
    const LocalDateTime noon = LocalDateTime::fromDateTime(QDate(2026, 1, 1), QTime(12, 0));
    struct Case {
        QString shown;
        QString expected;
    };
    const Case cases[] = {
        {DateText::formatDate(afternoon), QStringLiteral("05/03/2026")},
        {DateText::dateTime12h(afternoon), QStringLiteral("05/03/2026 01:07 PM")},
        {DateText::dateTime12h(midnight), QStringLiteral("14/12/2026 12:05 AM")},
        {DateText::dateTime12h(noon), QStringLiteral("01/01/2026 12:00 PM")},
        {DateText::monthDayYearTime(afternoon), QStringLiteral("Mar 5, 2026 1:07 PM")},
        {DateText::monthDayTime(afternoon), QStringLiteral("Mar 5, 1:07 PM")},
        {DateText::shortDate(afternoon.date()), QStringLiteral("05/03/26")},
        {DateText::dayMonth(afternoon.date()), QStringLiteral("05/03")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

TEST_F(WidgetsTest, SearchableDropdownWorksFromTheKeyboard) {
    auto* dropdown = new SearchableDropdown(&host);
    dropdown->setGeometry(20, 20, 300, 70);
    QList<SearchableDropdown::Item> items;
    // Each item's value is its own name, so the chosen value can be compared with a string.
    for (const char* name : {"Aung Aung", "Ko Ko", "Ko Myo", "Ma Ma", "Ko Zaw"})
        items.append({QString::fromLatin1(name), {}, QString::fromLatin1(name)});
    dropdown->setItems(items);
    dropdown->show();
    // The host must be the active window, or key clicks would not reach the focused field.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QVariant chosen;
    QObject::connect(dropdown, &SearchableDropdown::selected,
                     [&](const QVariant& v) { chosen = v; });

    struct Case {
        const char* what;
        Qt::Key opener;
        const char* typed;  // into the search box, then Enter before the filter's second
        QList<Qt::Key> keys;
        QVariant chosen;  // invalid: nothing chosen, the pop-up closed
    };
    // The rows run Aung Aung, Ko Ko, Ko Myo, Ma Ma, Ko Zaw. The expected values show the first
    // Down lands on row 0, so Down, Down, Down, Up ends on Ko Ko. Six Downs stop at Ko Zaw. The
    // filter "ko" keeps Ko Ko, Ko Myo and Ko Zaw, whose second is Ko Myo.
    const Case cases[] = {
        {"Enter alone takes the first row", Qt::Key_Return, "", {Qt::Key_Return}, "Aung Aung"},
        {"arrows walk and stop at the ends",
         Qt::Key_Down,
         "",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return},
         "Ko Ko"},
        {"Up from the top stays there",
         Qt::Key_Space,
         "",
         {Qt::Key_Up, Qt::Key_Return},
         "Aung Aung"},
        {"Down to the last",
         Qt::Key_Down,
         "",
         {Qt::Key_End, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
          Qt::Key_Down, Qt::Key_Return},
         "Ko Zaw"},
        {"typed text counts at once on Enter", Qt::Key_Return, "ko", {Qt::Key_Return}, "Ko Ko"},
        {"typed text, then the arrows",
         Qt::Key_Return,
         "ko",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         "Ko Myo"},
        {"Escape chooses nothing", Qt::Key_Down, "", {Qt::Key_Down, Qt::Key_Escape}, QVariant()},
    };
    // Each case starts from the closed field with focus, and resets `chosen` so a case that picks
    // nothing shows up as invalid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chosen = QVariant();
        named<QWidget>(dropdown, QStringLiteral("dropdownField"))->setFocus();
        // The opener key goes to the field. Return, Down and Space all open the pop-up and move
        // the focus into its search box.
        QTest::keyClick(named<QWidget>(dropdown, QStringLiteral("dropdownField")), c.opener);
        ASSERT_TRUE(dropdownOpen(dropdown));
        EXPECT_TRUE(named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch"))->hasFocus());
        if (*c.typed)
            QTest::keyClicks(named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch")),
                             QString::fromLatin1(c.typed));
        // Every key after the opener goes to the search box, which leads the walk through the
        // rows.
        for (const Qt::Key key : c.keys)
            QTest::keyClick(named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch")), key);
        // Both Enter and Escape close the pop-up and give focus back to the field.
        EXPECT_FALSE(dropdownOpen(dropdown));
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_TRUE(named<QWidget>(dropdown, QStringLiteral("dropdownField"))
                        ->hasFocus());  // the keyboard goes on from the field
    }
}

TEST_F(WidgetsTest, ALongChosenNameIsCutWithAnEllipsisInsideTheField) {
    auto* dropdown = new SearchableDropdown(&host);
    dropdown->setGeometry(20, 20, 220, 70);
    // A long Burmese name with tags at its end, too wide for a 220-pixel field.
    const QString name = QStringLiteral("ဒေါ်ခင်မြင့်မြင့်ဝင်း (ရွှေတိဂုံဘုရားလမ်း ကုန်စုံဆိုင်) <b>Ko</b>");
    dropdown->setItems({{name, {}, 1}});
    dropdown->setCurrentValue(1);
    dropdown->show();
    QCoreApplication::processEvents();
    const QLabel* shown = named<ElidedLabel>(dropdown, QStringLiteral("dropdownText"));
    // `shownText()` keeps the whole name while the label holds the cut one. The label text ends in
    // "…", begins the name, and fits inside the label's contents rect.
    EXPECT_EQ(dropdown->shownText(), name);
    EXPECT_TRUE(shown->text().endsWith(QStringLiteral("…"))) << shown->text().toStdString();
    EXPECT_TRUE(name.startsWith(shown->text().chopped(1)));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->contentsRect().width());
    // The long name must not widen the field, and the label must end within the field.
    EXPECT_EQ(dropdown->width(), 220);  // the field kept its width
    EXPECT_LE(shown->geometry().right(),
              named<QWidget>(dropdown, QStringLiteral("dropdownField"))->width());

    // At 1200 wide the whole name fits, so the label shows it uncut again.
    dropdown->setGeometry(20, 20, 1200, 70);  // room enough: the whole name
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->text(), name);
}

TEST_F(WidgetsTest, ASidewaysRowScrollsWithTheMouseWheel) {
    auto* area = new SidewaysScrollArea(&host);
    area->setGeometry(0, 0, 300, 40);
    auto* row = new QWidget;
    // A 1200-wide row in a 300-wide area leaves a horizontal range to scroll, which the check
    // below requires.
    row->setFixedSize(1200, 30);
    area->setWidget(row);
    area->show();
    QCoreApplication::processEvents();
    QScrollBar* bar = area->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // Builds a wheel event with only a vertical angle at the row's middle and sends it to the
    // viewport. A sideways row must turn that vertical wheel into horizontal movement.
    auto turn = [area](int angleY) {
        const QPointF at(150, 15);
        QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, angleY),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area->viewport(), &wheel);
    };
    turn(-120);  // one notch towards the user: further along the row
    const int afterOne = bar->value();
    EXPECT_GT(afterOne, 0);
    turn(-120);
    EXPECT_GT(bar->value(), afterOne);
    // A hundred more notches must stop at the maximum, not pass it. A hundred the other way must
    // stop at 0.
    for (int i = 0; i < 100; ++i)
        turn(-120);
    EXPECT_EQ(bar->value(), bar->maximum());
    for (int i = 0; i < 100; ++i)
        turn(120);
    EXPECT_EQ(bar->value(), 0);
}

// A narrow filter-bar picker: its pop-up is as wide as its rows need within the window, never
// scrolls sideways, shows two matches whole (text and detail), and cuts a name too long for the
// window with "…".
TEST_F(WidgetsTest, SearchableDropdownPopupShowsItsRowsWithinTheWindow) {
    // The field sits at x 600 in an 800-wide window. A popup wider than 300 cannot open at the
    // field's left edge and still fit, so it must move left to stay inside.
    host.resize(800, 600);
    auto* dropdown = new SearchableDropdown(&host);
    dropdown->setGeometry(600, 20, 140, 28);
    dropdown->setFieldHeight(28);
    // Two rows share one text and differ only in their details. The third is a 300-character name
    // wider than any window here.
    const QString balance = QStringLiteral("Ko Aung | လက်ကျန် 1500000ကျပ်");
    dropdown->setItems({{balance, QStringLiteral("📞 09 450 111"), 1},
                        {balance, QStringLiteral("📞 09 777 222"), 2},
                        {QString(300, QLatin1Char('W')), QStringLiteral("📞 09 1"), 3}});
    dropdown->show();
    openDropdown(dropdown);
    ASSERT_TRUE(dropdownOpen(dropdown));
    const QRect popup = named<QFrame>(dropdown, QStringLiteral("dropdownPopup"))->geometry();
    const QRect window(host.mapToGlobal(QPoint(0, 0)), host.size());
    EXPECT_GT(popup.width(), 300);
    EXPECT_TRUE(window.contains(popup)) << popup.x() << " " << popup.width();
    auto* rows = named<QFrame>(dropdown, QStringLiteral("dropdownPopup"))
                     ->findChild<QListView*>(QStringLiteral("dropdownRows"));
    ASSERT_NE(rows, nullptr);
    QCoreApplication::processEvents();
    // No sideways scroll range is allowed, so the long name must be cut with "…" in the painted
    // text rather than scrolled to.
    EXPECT_EQ(rows->horizontalScrollBar()->maximum(), 0);
    const QString painted = paintedText(rows->viewport());
    EXPECT_TRUE(painted.contains(QStringLiteral("WWW…"))) << painted.toStdString();

    // "aung" matches the two balance rows and not the W row, leaving two rows.
    typeText(named<QLineEdit>(dropdown, QStringLiteral("dropdownSearch")), QStringLiteral("aung"));
    endPause(dropdown, QStringLiteral("filterDelay"));
    ASSERT_TRUE(waitFor([&] { return dropdownRows(dropdown).size() == 2; }));
    QCoreApplication::processEvents();
    // The second row must end within the viewport, so both matches are seen whole.
    const QRect second = rows->visualRect(rows->model()->index(1, 0));
    EXPECT_LE(second.bottom(), rows->viewport()->height());
    QStringList lines;
    for (const PaintedText& text : paintedTexts(rows->viewport()))
        lines << text.text;
    // The painted runs are joined. Each row's amount and currency must appear once, and the second
    // row's detail must be present, so no part was cut off.
    const QString both = lines.join(QString());
    EXPECT_EQ(both.count(QStringLiteral("1500000")), 2) << both.toStdString();
    EXPECT_EQ(both.count(QStringLiteral("ကျပ်")), 2) << both.toStdString();
    EXPECT_TRUE(both.contains(QStringLiteral("09 777 222"))) << both.toStdString();
}

// A wrapped text of a dialog ends its lines only between syllables: each painted line is whole
// pieces of the break rule, and a long word-less Burmese note takes several lines.
TEST_F(WidgetsTest, AWrappedLabelNeverBreaksInsideASyllable) {
    const QString note = QStringLiteral(
        "ငွေပေးချေမှုကိုအတည်ပြုချက်ရယူပြီးပါပြီမှတ်ချက်အင်္ဂလိပ်ပစ္စည်း၁၂၃၄၅၆၇၈ကျပ်သင့်လျော်ပါသည်"
        "ဗုဒ္ဓဘာသာသင်္ချိုင်းကျွန်တော်မြန်မာ");
    ConfirmDialog* dialog = ConfirmDialog::ask(&host,
                                               {.title = QStringLiteral("အကြွေးအားလုံးဆပ်ရန် အတည်ပြုချက်"),
                                                .content = note + note,
                                                .cancelText = QStringLiteral("no"),
                                                .confirmText = QStringLiteral("yes")},
                                               [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* content = dialog->findChild<WrappedLabel*>(QStringLiteral("dialogContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text(), note + note);  // the text itself is never changed
    // The painted lines, one under the other.
    QMap<int, QString> painted;
    for (const PaintedText& run : paintedTexts(content))
        painted[qRound(run.at.y())] += run.text;
    // A QMap gives its values in ascending key order, so `lines` runs from the top line to the
    // bottom one.
    const QStringList lines = painted.values();
    ASSERT_GT(lines.size(), 1);
    // The label must be at least as tall as its wrapped text needs at its width, or the last lines
    // would be clipped.
    EXPECT_LE(content->heightForWidth(content->width()), content->height());
    // Each line is whole pieces of the text, in order.
    const QStringList pieces = SyllableWrap::pieces(note + note);
    // Pieces are added until they cover the line's length. For pieces "ab", "cd" and a line
    // "abcd", both are taken and compared. A line ending inside a piece leaves `taken` longer than
    // the line, so the comparison fails.
    int piece = 0;
    for (const QString& line : lines) {
        QString taken;
        while (piece < pieces.size() && taken.size() < line.size())
            taken += pieces[piece++];
        EXPECT_EQ(taken, line);
    }
    // Every piece must be used by the end, so no text was dropped below the last line.
    EXPECT_EQ(piece, pieces.size());
    dialog->reject();
}

namespace {

// Two buttons at the right of each row: "open" (with a tooltip) and "busy" (takes no clicks).
class TwoButtonRows : public RowButtonDelegate {
  public:
    using RowButtonDelegate::RowButtonDelegate;
    // Each entry is a button id and the row it was pressed on, filled in by `clicked()`.
    QList<std::pair<int, int>> clicks;  // (button id, row)

    // In a row whose right edge is R, "open" spans R−71 to R−40 and "busy" spans R−35 to R−4. That
    // leaves a gap from R−39 to R−36, which the "between" case hits at R−37.
    static QRect openRect(const QRect& row) { return {row.right() - 71, row.top() + 4, 32, 32}; }
    static QRect busyRect(const QRect& row) { return {row.right() - 35, row.top() + 4, 32, 32}; }

    // Every row gets the same two buttons whatever its index. Busy is listed but set to take no
    // clicks.
    QList<RowButton> rowButtons(const QRect& rowRect, const QModelIndex&) const override {
        return {{.id = 7,
                 .rect = openRect(rowRect),
                 .icon = QStringLiteral("edit"),
                 .tooltip = QStringLiteral("open it")},
                {.id = 9,
                 .rect = busyRect(rowRect),
                 .icon = QStringLiteral("delete"),
                 .takesClicks = false}};
    }
    // Every row is 40 pixels high, so three rows fit in the 200-pixel view.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {200, 40};
    }

  protected:
    // Records what a press reached, so each case can compare it with the expected list.
    void clicked(int id, const QModelIndex& index) override { clicks.append({id, index.row()}); }
};

}  // namespace

TEST_F(WidgetsTest, APaintedRowAnswersTheButtonUnderThePointAndOnlyALeftClickPressesIt) {
    QStringListModel model({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto* view = new QListView(&host);
    view->setModel(&model);
    auto* rows = new TwoButtonRows(view);
    view->setItemDelegate(rows);
    view->setGeometry(0, 0, 400, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // All checks use the second row (row 1), whose rectangle places the button rects.
    const QRect second = view->visualRect(model.index(1));
    const QModelIndex at = model.index(1);

    struct Case {
        const char* what;
        QPoint point;
        Qt::MouseButton button;
        bool taken;                         // the release is the row's own: a button was under it
        QList<std::pair<int, int>> clicks;  // what the click pressed
    };
    const Case cases[] = {
        {"on the first button",
         TwoButtonRows::openRect(second).center(),
         Qt::LeftButton,
         true,
         {{7, 1}}},
        {"on its last pixel",
         TwoButtonRows::openRect(second).bottomRight(),
         Qt::LeftButton,
         true,
         {{7, 1}}},
        {"a right click on it",
         TwoButtonRows::openRect(second).center(),
         Qt::RightButton,
         false,
         {}},
        // Swallowed: the busy button takes the release, and presses nothing.
        {"on the busy button", TwoButtonRows::busyRect(second).center(), Qt::LeftButton, true, {}},
        {"between the buttons",
         {TwoButtonRows::busyRect(second).left() - 2, second.center().y()},
         Qt::LeftButton,
         false,
         {}},
        {"on the row's text", second.topLeft() + QPoint(10, 20), Qt::LeftButton, false, {}},
    };
    // Each case first calls `editorEvent` with a built release to see whether the row claims it.
    // It then clears the record and sends a real click through the viewport, so only that click's
    // presses are compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStyleOptionViewItem rowOption;
        rowOption.rect = second;
        QMouseEvent release(QEvent::MouseButtonRelease, c.point,
                            view->viewport()->mapToGlobal(c.point), c.button, Qt::NoButton,
                            Qt::NoModifier);
        // `bottomRight()` of a QRect is its last pixel inside, so the "last pixel" case still
        // falls on the open button.
        EXPECT_EQ(rows->editorEvent(&release, &model, rowOption, at), c.taken);
        // The direct call above may already have recorded a press, so the record is cleared before
        // the real click.
        rows->clicks.clear();
        QTest::mouseClick(view->viewport(), c.button, {}, c.point);
        EXPECT_EQ(rows->clicks, c.clicks);
    }

    // The tooltip of the button under the pointer; none on a button without one or elsewhere.
    QStyleOptionViewItem option;
    option.rect = second;
    // `helpEvent` returns whether a tooltip was shown. Only the open button has one. The busy
    // button and the row's text must return false.
    const auto tooltipAt = [&](const QPoint& point) {
        QHelpEvent help(QEvent::ToolTip, point, view->viewport()->mapToGlobal(point));
        return rows->helpEvent(&help, view, option, at);
    };
    EXPECT_TRUE(tooltipAt(TwoButtonRows::openRect(second).center()));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("open it"));
    EXPECT_FALSE(tooltipAt(TwoButtonRows::busyRect(second).center()));
    EXPECT_FALSE(tooltipAt(second.topLeft() + QPoint(10, 20)));
}

TEST_F(WidgetsTest, ABandWatchTellsOnlyWhenTheWindowsBandChanges) {
    using Band = Responsive::Band;
    struct Watched {
        BandWatch::Split split;
        BandWatch::OnShow onShow;
        QList<Band> told;
    };
    // The window is shown at 800, then resized to 1000, 1280, 1200, 800, hidden and shown again.
    const Watched cases[] = {
        {BandWatch::Split::Bands,
         BandWatch::OnShow::TellChange,
         {Band::Compact, Band::Middle, Band::Wide, Band::Compact}},
        {BandWatch::Split::WideOrNot,
         BandWatch::OnShow::TellChange,
         {Band::Compact, Band::Wide, Band::Compact}},
        // The first size, again at the first show, the changes, and again at the second show.
        {BandWatch::Split::Bands,
         BandWatch::OnShow::TellAgainOnShow,
         {Band::Compact, Band::Compact, Band::Middle, Band::Wide, Band::Compact, Band::Compact}},
    };
    for (const Watched& c : cases) {
        QWidget window;
        auto* page = new QWidget(&window);  // a page inside the window: the window's width counts
        auto* layout = new QVBoxLayout(&window);
        // The left margin of 200 makes the page 200 narrower than the window, so the bands follow
        // the window's width rather than the page's.
        layout->setContentsMargins(200, 0, 0, 0);
        layout->addWidget(page);
        auto* bands = new BandWatch(page, c.split, c.onShow);
        QList<Band> told;
        QObject::connect(bands, &BandWatch::bandChanged, [&](Band band) { told.append(band); });
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // With Bands, 800 is Compact, 1000 Middle and 1280 Wide, and 1200 stays Wide so it tells
        // nothing. WideOrNot tells nothing at 1000 because it is not Wide.
        for (const int width : {1000, 1280, 1200, 800}) {
            window.resize(width, 600);
            QApplication::processEvents();
        }
        // Hiding and showing again tells the band a second time only under TellAgainOnShow.
        window.hide();
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(told, c.told);
    }
}

// Gaps of 8 come off first. 101 − 16 leaves 85, so thirds are 28, 28, 29. 200 − 16 − 40 leaves
// 144, split 2:1 into 96 and 48. For "a minimum", 112 split 3:1 gives 84 and 28; 28 is under 50,
// so the parts become 62 and 50.
TEST(ShareWidthsTest, PartsFillTheWidthKeepTheirMinimumsAndShrinkOnlyWhenTheyCannotFit) {
    using Part = Card::WidthPart;
    struct Case {
        const char* what;
        int width;
        QList<Part> parts;
        QList<int> widths;
    };
    const Case cases[] = {
        // 100 - 2 gaps of 8 = 84 by 1 : 1 : 1: every pixel used, none twice.
        {"thirds", 100, {{}, {}, {}}, {28, 28, 28}},
        {"thirds of a width that does not divide", 101, {{}, {}, {}}, {28, 28, 29}},
        {"a fixed part first", 200, {{.fixed = 40}, {.share = 2}, {.share = 1}}, {40, 96, 48}},
        // A share below its minimum takes it; the other takes the rest.
        {"a minimum", 120, {{.share = 3}, {.share = 1, .minimum = 50}}, {62, 50}},
        {"a minimum met by its share", 200, {{.share = 1}, {.share = 1, .minimum = 50}}, {96, 96}},
        // Minimums that cannot fit shrink together, to the width there is.
        {"minimums too wide", 108, {{.minimum = 100}, {.minimum = 100}}, {50, 50}},
        {"no room", 4, {{}, {}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For "minimums too wide", 108 − 8 leaves 100, half each. For "no room", 4 is less than
        // one gap, so both parts are 0.
        EXPECT_EQ(Card::shareWidths(c.width, c.parts, 8), c.widths);
    }
}

TEST_F(WidgetsTest, ADateChipShowsAnyDayWholeAndItsCloseIconClearsIt) {
    using Size = DateChip::Size;
    struct Case {
        const char* what;
        DateChip::Look look;
        std::optional<QDate> day;
        QString shown;
    };
    const Case cases[] = {
        {"placeholder", {.placeholder = QStringLiteral("စမည်")}, std::nullopt, "စမည်"},
        {"a day", {.placeholder = QStringLiteral("စမည်")}, QDate(2026, 3, 5), "05/03/2026"},
        {"a prefixed day",
         {.placeholder = QStringLiteral("ပြီးဆုံးရက်"), .prefix = QStringLiteral("ပ: ")},
         QDate(2028, 12, 28),
         "ပ: 28/12/2028"},
        {"small, labelled",
         {.size = Size::Small, .label = QStringLiteral("📅 ထိ:"), .placeholder = QStringLiteral("ထိ")},
         QDate(2028, 12, 28),
         "28/12/2028"},
        {"small, a long prefix",
         {.size = Size::Small,
          .placeholder = QStringLiteral("ထိ"),
          .prefix = QStringLiteral("ပြီးဆုံးရက်: ")},
         QDate(2028, 12, 28),
         "ပြီးဆုံးရက်: 28/12/2028"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own chip on the host, so the spies below see only that chip's
        // signals.
        DateChip chip(DateChip::Side::To, c.look, &host);
        chip.show();
        // `std::nullopt` shows the placeholder. A day shows as dd/MM/yyyy after any prefix, while
        // the label stays separate from the shown text.
        chip.setDate(c.day);
        EXPECT_EQ(chip.shownText(), c.shown);
        EXPECT_EQ(chip.label(), c.look.label);
        // Whole, never cut to an ellipsis.
        EXPECT_LE(QFontMetrics(chip.textFont()).horizontalAdvance(chip.shownText()),
                  chip.textRect().width());
        // The box keeps a floor width of 116 when small and 128 otherwise.
        EXPECT_GE(chip.boxRect().width(), c.look.size == Size::Small ? 116 : 128);

        QSignalSpy clicked(&chip, &DateChip::clicked);
        QSignalSpy cleared(&chip, &DateChip::cleared);
        // The label is not the box; a right click is nothing.
        if (!c.look.label.isEmpty())
            QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(2, chip.height() / 2));
        // The right click on the box, together with the earlier click on the label at x 2 when
        // there is one, must emit neither signal.
        QTest::mouseClick(&chip, Qt::RightButton, {}, chip.boxRect().center());
        EXPECT_EQ(clicked.count() + cleared.count(), 0);
        QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.boxRect().center());
        EXPECT_EQ(clicked.count(), 1);
        // The close icon's place clears a set day; with none it is the box.
        QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.clearRect().center());
        // With a day set, the clear rect emits `cleared`. With none, it acts as the box and emits
        // `clicked` a second time.
        EXPECT_EQ(cleared.count(), c.day ? 1 : 0);
        EXPECT_EQ(clicked.count(), c.day ? 1 : 2);
    }
}

TEST_F(WidgetsTest, AnEmptyStateOffersItsHintOrItsButtonAndPaintsAFailureRed) {
    struct Case {
        const char* what;
        QString hint;
        QString button;
        bool filtered;
        bool failed;
        bool hintShown;
        bool buttonShown;
    };
    // The hint shows only when not filtered and not empty. The button shows only when filtered,
    // including after a failure.
    const Case cases[] = {
        {"nothing yet: the hint", "add one with +", "clear", false, false, true, false},
        {"filtered: the button", "add one with +", "clear", true, false, false, true},
        {"no hint to give", "", "clear", false, false, false, false},
        {"a failure while filtered", "", "clear", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyState::Parts parts;
        parts.hint = c.hint;
        parts.button = c.button;
        parts.buttonName = QStringLiteral("clearFilters");
        EmptyState empty(parts, &host);
        empty.resize(400, 300);
        empty.show();
        // Text from data stays plain.
        empty.showState(QStringLiteral("search_off"), QStringLiteral("<b>none</b>"), c.filtered,
                        c.failed);
        auto* text = named<QLabel>(&empty, QStringLiteral("emptyText"));
        EXPECT_EQ(text->text(), QStringLiteral("<b>none</b>"));
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_EQ(named<QLabel>(&empty, QStringLiteral("emptyHint"))->isVisible(), c.hintShown);
        auto* button = named<QPushButton>(&empty, QStringLiteral("clearFilters"));
        EXPECT_EQ(button->isVisible(), c.buttonShown);
        QSignalSpy clicked(&empty, &EmptyState::buttonClicked);
        // `click()` works on a hidden button too, so every case checks that the button is wired to
        // `buttonClicked`.
        button->click();
        EXPECT_EQ(clicked.count(), 1);

        // The icon, the first label: its first solid pixel red for a failure, grey otherwise.
        const QImage icon = empty.findChildren<QLabel*>().first()->pixmap().toImage();
        QColor ink;
        // Rows are scanned from the top. The outer loop stops once a fully opaque pixel has set
        // `ink`, so the first solid pixel decides the colour.
        for (int y = 0; y < icon.height() && !ink.isValid(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                if (qAlpha(icon.pixel(x, y)) == 255) {
                    ink = icon.pixelColor(x, y);
                    break;
                }
            }
        }
        ASSERT_TRUE(ink.isValid());
        // Only the RGB values are compared. A failure paints the icon in the error colour,
        // anything else in grey.
        EXPECT_EQ(ink.rgb(), (c.failed ? Theme::kError : Theme::kGrey).rgb());
    }
    // No button text: no button.
    EmptyState bare({}, &host);
    // With empty parts, no button text is given, so no button is created.
    EXPECT_TRUE(bare.findChildren<QPushButton*>().isEmpty());
}

// The failure state: the reason as plain text, whole while short; a long one cut between
// syllables with "…" within its bound; a long path cut at its start, so the file's name stays;
// the retry asks again.
TEST_F(WidgetsTest, ALoadFailureShowsThePathAndAPlainBoundedReasonAndOffersTheRetry) {
    TestFolders folders;
    LoadFailureState state(&host);
    state.resize(600, 400);
    state.show();
    // The reason carries tags. The label shows it after a fixed prefix, in plain text.
    state.showReason(QStringLiteral("<b>file is not a database</b>"));
    EXPECT_EQ(named<QLabel>(&state, QStringLiteral("loadFailureHeading"))->text(),
              QStringLiteral("ဆိုင်၏ မှတ်တမ်းများကို ဖတ်၍မရပါ"));
    auto* reason = named<QLabel>(&state, QStringLiteral("loadFailureReason"));
    EXPECT_EQ(reason->text(), QStringLiteral("အကြောင်းရင်း: <b>file is not a database</b>"));
    EXPECT_EQ(reason->textFormat(), Qt::PlainText);
    // The path label shows the database path of the test folders, after its own prefix.
    EXPECT_EQ(named<QLabel>(&state, QStringLiteral("loadFailurePath"))->text(),
              QStringLiteral("ဖိုင်: ") + folders.databasePath());
    QSignalSpy retried(&state, &LoadFailureState::retryRequested);
    named<QPushButton>(&state, QStringLiteral("loadFailureRetry"))->click();
    EXPECT_EQ(retried.count(), 1);

    // A long reason and a long path, as the labels show them.
    const QString burmese = QStringLiteral("မှတ်တမ်းမတွေ့ပါ ").repeated(40);
    // Forty nested Burmese folder names make a documents path far longer than the path label
    // allows.
    const QString documents = folders.root() + QStringLiteral("/ဆိုင်မှတ်တမ်း").repeated(40);
    // The override points the documents folder at that long path, so the next `showReason` shows a
    // database path inside it.
    PlatformFolders::setOverride({.documents = documents,
                                  .downloads = folders.downloads(),
                                  .applicationSupport = folders.applicationSupport()});
    state.showReason(burmese);
    // The prefix is removed. What is left must fit kReasonChars and end in "…", and must be a
    // start of the reason ending at a syllable break or just before a space.
    const QString cut = reason->text().mid(QStringLiteral("အကြောင်းရင်း: ").size());
    EXPECT_LE(cut.size(), LoadFailureState::kReasonChars);
    ASSERT_TRUE(cut.endsWith(QStringLiteral("…")));
    const QString kept = cut.chopped(1);
    EXPECT_TRUE(burmese.startsWith(kept));
    EXPECT_TRUE(SyllableWrap::breakPositions(burmese).contains(kept.size()) ||
                burmese.at(kept.size()).isSpace())
        << "cut inside a syllable: " << kept.right(8).toStdString();
    // The path is cut at its start: it begins with "…", fits kPathChars, and still ends with the
    // last folder and the file name.
    const QString path = named<QLabel>(&state, QStringLiteral("loadFailurePath"))
                             ->text()
                             .mid(QStringLiteral("ဖိုင်: ").size());
    EXPECT_LE(path.size(), LoadFailureState::kPathChars);
    ASSERT_TRUE(path.startsWith(QStringLiteral("…")));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/ဆိုင်မှတ်တမ်း/tillbase.db"))) << path.toStdString();
}

TEST_F(WidgetsTest, ABusyButtonRefusesClicksAndCentresItsSpinnerAndBusyText) {
    struct Case {
        const char* what;
        QString busyText;
        QSize size;
    };
    const Case cases[] = {
        {"the spinner alone", QString(), {200, 44}},
        {"the spinner beside its text", QStringLiteral("Exporting..."), {260, 44}},
    };
    const QIcon icon = Icons::icon(QStringLiteral("print"), 16, Qt::white);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BusyButton button(QStringLiteral("သိမ်းမည်"), &host);
        // The label and icon set here must disappear while busy and must not come back after,
        // since a later label replaces them.
        button.setLabel(QStringLiteral("သိမ်း+Print"), icon);
        button.resize(c.size);
        button.show();
        QSignalSpy clicked(&button, &QPushButton::clicked);
        auto* spinner = named<LoadingIndicator>(&button, QStringLiteral("busySpinner"));
        EXPECT_FALSE(spinner->isVisible());
        EXPECT_EQ(button.text(), QStringLiteral("သိမ်း+Print"));

        // While busy the button shows no text or icon, and a click emits nothing.
        button.setBusy(true, c.busyText);
        EXPECT_TRUE(showsBusy(&button));
        EXPECT_TRUE(button.text().isEmpty());
        EXPECT_TRUE(button.icon().isNull());
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicked.count(), 0);
        // A new label waits for the work to end; the spinner stays centred as the size changes.
        button.setLabel(QStringLiteral("သိမ်းမည်"));
        // A label set while busy is held back and shows only once `setBusy(false)` is called.
        EXPECT_TRUE(button.text().isEmpty());
        // Growing the button by 80 × 12 checks that the spinner, and any busy text, are placed
        // again at the new centre.
        button.resize(c.size + QSize(80, 12));
        QApplication::processEvents();
        ASSERT_TRUE(spinner->isVisible());
        const QLabel* text = button.findChild<QLabel*>();
        // With busy text, the spinner and text together are centred within one pixel. The spinner
        // sits left of the text, and the text becomes the accessible name.
        const QRect shown =
            text->isVisible() ? spinner->geometry().united(text->geometry()) : spinner->geometry();
        EXPECT_LE(std::abs(shown.center().x() - button.rect().center().x()), 1);
        EXPECT_LE(std::abs(spinner->geometry().center().y() - button.rect().center().y()), 1);
        EXPECT_EQ(text->isVisible(), !c.busyText.isEmpty());
        if (text->isVisible()) {
            EXPECT_EQ(text->text(), c.busyText);
            EXPECT_LT(spinner->geometry().right(), text->geometry().left());
            EXPECT_EQ(button.accessibleName(), c.busyText);
        }

        // Leaving the busy state re-enables clicks, hides the spinner and shows the label set
        // while busy.
        button.setBusy(false);
        EXPECT_TRUE(button.isEnabled());
        EXPECT_FALSE(spinner->isVisible());
        EXPECT_EQ(button.text(), QStringLiteral("သိမ်းမည်"));
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicked.count(), 1);
    }
}
