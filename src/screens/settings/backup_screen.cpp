/*
 * Backs up the database to a JSON file, restores it from a chosen JSON file, and lists or deletes
 * earlier backups, all through futures from DatabaseExportService finished with whenDone. The
 * flags _isExporting, _isReading and _isImporting, together with the status message, the last
 * export path and the file list, are the page's whole state. showState rebuilds every widget from
 * them, so each handler changes fields first and then calls it. Export and import each take the
 * program-wide BackupTurn first and give it back only through _endTurn. An import runs chooser,
 * file read, validity check, confirmation, import and finally a reload of the list.
 */
#include "screens/settings/backup_screen.h"

#include "screens/settings/backup_file_delegate.h"
#include "screens/settings/settings_layout.h"
#include "services/backup_content.h"
#include "services/backup_turn.h"
#include "services/database_export_service.h"
#include "utils/console.h"
#include "utils/future_watch.h"
#include "utils/platform_folders.h"
#include "widgets/band_watch.h"
#include "widgets/busy_button.h"
#include "widgets/confirm_dialog.h"
#include "widgets/elements.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/icons.h"
#include "widgets/loading_indicator.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"
#include "widgets/theme.h"
#include "widgets/tint_box.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

namespace {

// Used both as the gap between cards when they are placed and as the margin kept when the status
// card is scrolled into view.
constexpr int kBackupGap = 16;

// A card's head: a tinted square with the icon, the title over its line.
QHBoxLayout* cardHead(QWidget* card, const QString& icon, const QColor& colour, int iconSize,
                      const QString& title, int titleSize, const QString& line = QString()) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The tile is 24 px larger than its icon, so a 24 px icon sits in a 48 px square and a 20 px
    // icon in a 44 px one.
    row->addWidget(TintBox::iconTile(icon, iconSize, colour, iconSize + 24, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A title size of 16 or more gets Subtitle text, anything smaller gets Amount. The files card
    // passes 15, so its title is Amount.
    QLabel* heading = Elements::label(
        title,
        {titleSize >= 16 ? TextSize::Subtitle : TextSize::Amount, Tone::Normal, Weight::Bold},
        card);
    texts->addWidget(heading);
    // An empty line adds no second label, so the head is the title alone.
    if (!line.isEmpty()) {
        QLabel* sub = Elements::wrappedLabel(line, {TextSize::Small, Tone::Muted}, card);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    return row;
}

// A tinted note: an icon of 14 and a text in the colour.
TintBox* noteBox(QWidget* parent, const QString& icon, const QColor& colour, const QString& text,
                 Tone tone, qreal edge = 0.0, QLabel** textLabel = nullptr) {
    auto* box = new TintBox({.colour = colour, .edge = edge}, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    // Top-aligned so the icon stays beside the first line when the text wraps onto several.
    row->addWidget(Icons::label(icon, 14, colour, box), 0, Qt::AlignTop);
    QLabel* label = Elements::wrappedLabel(text, {TextSize::Caption, tone}, box);
    row->addWidget(label, 1);
    // An optional out pointer through which a caller can keep the note's label.
    if (textLabel)
        *textLabel = label;
    return box;
}

// A full-width action button of the tone.
BusyButton* actionButton(QWidget* parent, Tone tone) {
    auto* button = new BusyButton(QString(), parent);
    Elements::makeFilled(button, tone);
    button->setMinimumHeight(44);
    return button;
}

void setBusy(BusyButton* button, bool busy, const QString& idleIcon, const QString& idleText,
             const QString& busyText) {
    // The idle text and icon are set on every call; setBusy then shows the busy text or not.
    button->setLabel(idleText, Icons::icon(idleIcon, 18, Qt::white));
    button->setBusy(busy, busyText);
}

// The content of the restore's question and of its success: a large icon over centred lines.
QWidget* iconAndLines(const QString& icon, const QColor& colour,
                      const QList<std::pair<QString, Elements::TextStyle>>& lines) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(Icons::label(icon, 50, colour, box), 0, Qt::AlignHCenter);
    for (const auto& [text, style] : lines)
        column->addWidget(Elements::label(text, style, box), 0, Qt::AlignHCenter);
    return box;
}

}  // namespace

BackupScreen::FileChooser BackupScreen::nativeFileChooser() {
    return [](QWidget* parent, std::function<void(const QString&)> chosen) {
        // Starts in the documents folder, the same folder the export card's note names.
        auto* dialog = new QFileDialog(parent, QString(), PlatformFolders::documents(),
                                       QStringLiteral("JSON Files (*.json)"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setMimeTypeFilters({QStringLiteral("application/json")});
        dialog->setNameFilter(QStringLiteral("JSON Files (*.json)"));
        // The dialog deletes itself once closed; the finished handler reads selectedFiles before
        // that happens.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // With the parent as context, the handler is dropped if the page is destroyed first, and
        // chosen is then never called.
        QObject::connect(dialog, &QFileDialog::finished, parent, [dialog, chosen](int result) {
            const QStringList files = dialog->selectedFiles();
            // Cancel, or an accept with nothing selected, gives an empty string, which _importData
            // treats as giving up and which releases the turn.
            chosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
        });
        // open() returns at once; the answer arrives only through finished.
        dialog->open();
    };
}

BackupScreen::BackupScreen(FileChooser chooser, QWidget* parent)
    : QWidget(parent), _service(DatabaseExportService::instance()), _chooser(std::move(chooser)) {
    setObjectName(QStringLiteral("backupScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _frame = new ScreenFrame(
        SettingsLayout::refreshHeader(QStringLiteral("backup"), QStringLiteral("ဒေတာ Backup")),
        this);
    outer->addWidget(_frame);
    // A refresh clears the status message and reloads the list, but leaves any running export or
    // import, and its busy flags, alone.
    connect(_frame, &ScreenFrame::refreshRequested, this, [this] {
        _statusMessage.clear();
        showState();
        _loadBackupFiles();
    });

    _scroll = SettingsLayout::scrollingColumn(QStringLiteral("backupColumn"), &_column);
    _scroll->setObjectName(QStringLiteral("backupScroll"));
    _frame->setContent(_scroll);

    _statusCard = buildStatusCard();
    _exportCard = buildExportCard();
    _importCard = buildImportCard();
    _filesCard = buildBackupFilesCard();
    _infoCard = buildInfoCard();
    auto* bands = new BandWatch(this);
    connect(bands, &BandWatch::bandChanged, this, &BackupScreen::layoutCards);
    // Checked once here so that the starting band is taken in as well as later changes.
    bands->check();
    // Another page's export or restore holds this page's buttons too.
    connect(&BackupTurn::instance(), &BackupTurn::changed, this, &BackupScreen::showState);
    // Drawn before the list loads, so the empty state and free buttons show until getBackupFiles
    // answers.
    showState();
    _loadBackupFiles();
}

BackupScreen::~BackupScreen() {
    // The turn goes back to the other pages, never to this half-destroyed one.
    disconnect(&BackupTurn::instance(), nullptr, this, nullptr);
    // Releasing the turn, if this page still holds one, is what frees the buttons on the other
    // pages.
    _turn.reset();
}

// ---- cards ----

QWidget* BackupScreen::buildStatusCard() {
    auto* card = new QWidget(_column);
    card->setObjectName(QStringLiteral("statusCard"));
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 0);
    // Success colour is only the start; showState recolours the box, icon and text after each
    // outcome.
    _statusBox = new TintBox({.colour = Theme::kSuccess, .edge = 1.0}, card);
    outer->addWidget(_statusBox);
    auto* row = new QHBoxLayout(_statusBox);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    _statusIcon = new QLabel(_statusBox);
    row->addWidget(_statusIcon, 0, Qt::AlignTop);
    _statusText = Elements::wrappedLabel(QString(), {TextSize::Detail, Tone::Positive}, _statusBox);
    _statusText->setObjectName(QStringLiteral("statusText"));
    row->addWidget(_statusText, 1);
    QToolButton* close =
        Elements::iconButton(QStringLiteral("close"), 18, Theme::kGrey, _statusBox);
    close->setObjectName(QStringLiteral("statusClose"));
    // Closing only clears the message; showState then hides the card and keeps the view in place.
    connect(close, &QToolButton::clicked, this, [this] {
        _statusMessage.clear();
        showState();
    });
    row->addWidget(close, 0, Qt::AlignTop);
    return card;
}

QWidget* BackupScreen::buildExportCard() {
    QWidget* card = Elements::card(_column);
    card->setObjectName(QStringLiteral("exportCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card);
    column->addLayout(cardHead(card, QStringLiteral("upload_file"), Theme::kBlue, 24,
                               QStringLiteral("Data Export (Backup)"), 16,
                               QStringLiteral("ဒေတာအားလုံးကို JSON ဖိုင်အဖြစ် သိမ်းဆည်းမည်")));
    column->addWidget(TintBox::rule(Theme::kFieldBorder, card));
    _exportButton = actionButton(card, Tone::Info);
    _exportButton->setObjectName(QStringLiteral("exportButton"));
    // Each click goes to _exportData, which returns at once while any page holds the turn.
    connect(_exportButton, &QPushButton::clicked, this, &BackupScreen::_exportData);
    column->addWidget(_exportButton);

    // Kept hidden by showState until an export has produced a path.
    _pathBox = new TintBox({.colour = Theme::kSuccess}, card);
    auto* pathRow = new QHBoxLayout(_pathBox);
    pathRow->setContentsMargins(10, 8, 10, 8);
    pathRow->setSpacing(8);
    pathRow->addWidget(Icons::label(QStringLiteral("folder"), 14, Theme::kSuccess, _pathBox));
    // Holds the full path through setFullText and shows a shortened form when it does not fit.
    _pathLabel = new ElidedLabel(QString(), _pathBox);
    _pathLabel->setObjectName(QStringLiteral("exportPath"));
    Elements::setTextStyle(_pathLabel, {TextSize::Micro, Tone::Positive});
    pathRow->addWidget(_pathLabel, 1);
    column->addWidget(_pathBox);

    // The file goes to the documents folder, where the list looks for backups: the note says so.
    column->addWidget(noteBox(card, QStringLiteral("info"), Theme::kSuccess,
                              QStringLiteral("📥 Documents folder ထဲတွင် သိမ်းဆည်းပါမည်"), Tone::Positive));
    return card;
}

QWidget* BackupScreen::buildImportCard() {
    QWidget* card = Elements::card(_column);
    card->setObjectName(QStringLiteral("importCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card);
    column->addLayout(cardHead(card, QStringLiteral("download"), Theme::kOrange, 24,
                               QStringLiteral("Data Import (Restore)"), 16,
                               QStringLiteral("JSON ဖိုင်မှ ဒေတာပြန်လည်ထည့်သွင်းမည်")));
    column->addWidget(TintBox::rule(Theme::kFieldBorder, card));
    _importButton = actionButton(card, Tone::Attention);
    _importButton->setObjectName(QStringLiteral("importButton"));
    // Each click goes to _importData, which returns at once while any page holds the turn.
    connect(_importButton, &QPushButton::clicked, this, &BackupScreen::_importData);
    column->addWidget(_importButton);
    column->addWidget(noteBox(card, QStringLiteral("warning"), Theme::kError,
                              QStringLiteral("သတိပြုရန် - ရှိပြီးသားဒေတာအားလုံး အစားထိုးသွားမည်"), Tone::Danger,
                              0.3));
    return card;
}

QWidget* BackupScreen::buildBackupFilesCard() {
    QWidget* card = Elements::card(_column);
    card->setObjectName(QStringLiteral("filesCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card);
    QHBoxLayout* head = cardHead(card, QStringLiteral("folder"), Theme::kPurple, 20,
                                 QStringLiteral("Backup ဖိုင်များ"), 15);
    // Sits in the head after the title and shows the number of files. showState hides it when the
    // list is empty.
    _countPill = new TintBox({.colour = Theme::kPurple, .fill = 0.2, .radius = 10}, card);
    auto* pill = new QHBoxLayout(_countPill);
    pill->setContentsMargins(8, 2, 8, 2);
    _countLabel =
        Elements::label(QString(), {TextSize::Caption, Tone::Normal, Weight::Medium}, _countPill);
    _countLabel->setObjectName(QStringLiteral("fileCount"));
    pill->addWidget(_countLabel);
    head->addWidget(_countPill, 0, Qt::AlignVCenter);
    column->addLayout(head);
    column->addWidget(TintBox::rule(Theme::kFieldBorder, card));

    EmptyState::Parts empty;
    empty.textName = QStringLiteral("noFiles");
    auto* emptyFiles = new EmptyState(empty, card);
    emptyFiles->showState(QStringLiteral("folder_open"), QStringLiteral("Backup ဖိုင်မရှိသေးပါ"));
    _emptyFiles = emptyFiles;
    column->addWidget(_emptyFiles);

    // Parented to the screen rather than the view; its contents are replaced whole from
    // _backupFiles by each showState.
    _fileModel = new QStringListModel(this);
    _fileList = new QListView(card);
    _fileList->setObjectName(QStringLiteral("backupFileList"));
    _fileList->setModel(_fileModel);
    auto* delegate = new BackupFileDelegate(_fileList);
    // The delegate paints the rows and owns the delete buttons; their clicks reach
    // _deleteBackupFile through deleteClicked.
    delegate->install(_fileList);
    // At 40 px a row, the fixed 200 px shows five rows before the list scrolls.
    _fileList->setFixedHeight(200);
    _fileList->setFrameShape(QFrame::NoFrame);
    // Rows cannot be selected or edited; the only action on a row is its delete button.
    _fileList->setSelectionMode(QAbstractItemView::NoSelection);
    _fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _fileList->setUniformItemSizes(true);
    _fileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking lets moves without a pressed button reach the view, which the delete icon's hover
    // and tooltip rely on.
    _fileList->setMouseTracking(true);
    Elements::setSurface(_fileList, Elements::Surface::Clear);
    Elements::setSurface(_fileList->viewport(), Elements::Surface::Clear);
    connect(delegate, &BackupFileDelegate::deleteClicked, this, &BackupScreen::_deleteBackupFile);
    column->addWidget(_fileList);
    return card;
}

QWidget* BackupScreen::buildInfoCard() {
    QWidget* card = Elements::card(_column);
    card->setObjectName(QStringLiteral("tipsCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card);
    column->addWidget(Elements::label(QStringLiteral("အကြံပြုချက်များ"),
                                      {TextSize::Amount, Tone::Normal, Weight::Bold}, card));
    // Each tip is a pictograph, a title and a line of help, laid out as one row.
    const struct {
        const char* pictograph;
        const char* title;
        const char* line;
    } tips[] = {
        {"📦", "ပုံမှန် Backup ပြုလုပ်ပါ", "တစ်ပတ်တစ်ခါ သို့မဟုတ် အရေးကြီးဒေတာများ ထည့်တိုင်း Backup လုပ်ပါ"},
        {"💾", "Backup ဖိုင်ကို ဘေးကင်းစွာ သိမ်းဆည်းပါ",
         "ဖိုင်ကို cloud storage (Google Drive, Dropbox) သို့မဟုတ် external drive တွင်သိမ်းပါ"},
        {"⚠️", "Import မလုပ်မီ Backup လုပ်ပါ", "Import လုပ်ခါနီး ရှိပြီးသားဒေတာကို Backup လုပ်ထားပါ"},
        {"📱", "ဖိုင်ကို အခြား device တွင် သုံးနိုင်သည်", "တူညီသော app ရှိသည့် အခြား device တွင် Import လုပ်ပြီး သုံးနိုင်သည်"},
    };
    for (const auto& tip : tips) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        QLabel* pictograph =
            Elements::label(QString::fromUtf8(tip.pictograph), {TextSize::Subtitle}, card);
        // The pictograph's font is set to 18 px after the style is applied, overriding the
        // Subtitle size.
        QFont font = pictograph->font();
        font.setPixelSize(18);
        pictograph->setFont(font);
        row->addWidget(pictograph, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(Elements::label(QString::fromUtf8(tip.title),
                                         {TextSize::Detail, Tone::Normal, Weight::Medium}, card));
        QLabel* line = Elements::wrappedLabel(QString::fromUtf8(tip.line),
                                              {TextSize::Caption, Tone::Muted}, card);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        column->addLayout(row);
    }
    return card;
}

// ---- layout and state ----

void BackupScreen::layoutCards(Responsive::Band band) {
    // Only the Wide band passes true; every other band gets the narrow placement. The same five
    // cards are passed either way.
    SettingsLayout::placeCards(_column, band == Responsive::Band::Wide, kBackupGap,
                               {.above = {_statusCard},
                                .left = {_exportCard, _importCard},
                                .right = {_filesCard},
                                .below = {_infoCard}});
}

void BackupScreen::showState() {
    // Never an export and a restore at once, on this page or another: both buttons wait while
    // the program's one turn is held. Reading the chosen file is part of the import's work.
    const bool free = !BackupTurn::instance().isTaken();
    // A button disabled while it holds the keyboard focus hands the focus on to the next one,
    // and the scroll area scrolls to that: the focus stays on the page instead, and the page
    // where it was.
    if (!free && (_exportButton->hasFocus() || _importButton->hasFocus()))
        _column->setFocus(Qt::OtherFocusReason);
    // The export button spins only during an export. The import button spins from the file read
    // until the import ends. Both are disabled whenever the turn is taken, whether by this page or
    // another.
    setBusy(_exportButton, _isExporting, QStringLiteral("download"), QStringLiteral("Export လုပ်မည်"),
            QStringLiteral("Exporting..."));
    _exportButton->setEnabled(free);
    setBusy(_importButton, _isImporting || _isReading, QStringLiteral("upload"),
            QStringLiteral("Import လုပ်မည်"), QStringLiteral("Importing..."));
    _importButton->setEnabled(free);

    // Empty until a successful export, and cleared again when the next export starts.
    _pathBox->setVisible(!_lastExportPath.isEmpty());
    _pathLabel->setFullText(_lastExportPath);

    // The status card stands above the other cards: when it goes, the page scrolls up by what
    // it took, so what is in view stays where it was.
    const bool statusGoes = _statusCard->isVisible() && _statusMessage.isEmpty();
    // Measured before the card is hidden. If the import card's top is 300 in the viewport and 224
    // once the card is gone, then moved is 76 and the scroll value drops by 76, with the scroll
    // bar clamping it at 0.
    const int importTop = _importCard->mapTo(_scroll->viewport(), QPoint(0, 0)).y();
    _statusCard->setVisible(!_statusMessage.isEmpty());
    if (statusGoes) {
        // Forces the layout to apply the hidden card now, so the import card's new position can be
        // read.
        _column->layout()->activate();
        QScrollBar* bar = _scroll->verticalScrollBar();
        const int moved = importTop - _importCard->mapTo(_scroll->viewport(), QPoint(0, 0)).y();
        bar->setValue(bar->value() - moved);
    }
    _statusText->setText(_statusMessage);
    // Chosen even when there is no message; in that case the card is hidden anyway.
    const QColor colour = _isSuccess ? Theme::kSuccess : Theme::kError;
    _statusBox->setColour(colour);
    _statusIcon->setPixmap(Icons::glyph(
        _isSuccess ? QStringLiteral("check_circle") : QStringLiteral("error"), 20, colour));
    Elements::setTone(_statusText, _isSuccess ? Tone::Positive : Tone::Danger);

    // Resets the model from _backupFiles on every call, so the view always matches the last loaded
    // list.
    _fileModel->setStringList(_backupFiles);
    _fileList->setVisible(!_backupFiles.isEmpty());
    _emptyFiles->setVisible(_backupFiles.isEmpty());
    _countPill->setVisible(!_backupFiles.isEmpty());
    _countLabel->setText(QString::number(_backupFiles.size()));
    // The frame's wide header repeats the file count.
    _frame->setWideInfo(QStringLiteral("Backup ဖိုင်များ: ") + QString::number(_backupFiles.size()));
}

// Only stores the message and its kind; the caller then runs showState or _showOutcome.
void BackupScreen::setStatus(const QString& message, bool success) {
    _statusMessage = message;
    _isSuccess = success;
}

void BackupScreen::_showOutcome() {
    showState();
    // The status card stands above the other cards: bring it into sight wherever the page was
    // scrolled to when the button was pressed (the layout first takes the shown card in).
    _column->layout()->activate();
    // The gap keeps kBackupGap pixels of margin above and below the card when the scroll area
    // moves to it.
    _scroll->ensureWidgetVisible(_statusCard, 0, kBackupGap);
}

// Flags and the chosen reading are cleared before the turn is released, because releasing emits
// BackupTurn::changed and that runs showState on every page, including this one.
void BackupScreen::_endTurn() {
    _isReading = false;
    _chosen.reset();
    // Nulling the question makes any later answer or finished signal from it compare unequal and
    // do nothing.
    _question = nullptr;
    _turn.reset();  // every page's buttons follow (BackupTurn::changed)
    showState();
}

void BackupScreen::_showSnackBar(const QString& text, bool isError) {
    // Shown for 3000 ms, as an error or a success message.
    PageStack::showMessage(this, text, isError ? MessageKind::Error : MessageKind::Success, 3000,
                           true);
}

// ---- operations ----

void BackupScreen::_loadBackupFiles(std::function<void()> then) {
    // On failure the old list stays and nothing is redrawn, but then still runs, so an export or
    // import waiting on it still ends its turn.
    whenDone(
        this, _service.getBackupFiles(),
        [this, then](const QStringList& files) {
            _backupFiles = files;
            showState();
            if (then)
                then();
        },
        [this, then](const QString& error) {
            consoleLine(QStringLiteral("Error loading backup files: ") + error);
            if (then)
                then();
        });
}

void BackupScreen::_exportData() {
    // If _turn is already set, this page is busy. If take() gives nothing, another page holds the
    // turn. In both cases the click does nothing.
    if (_turn || !(_turn = BackupTurn::instance().take()))
        return;
    _isExporting = true;
    _statusMessage.clear();
    // The previous path is cleared so the path box hides while the export runs.
    _lastExportPath.clear();
    showState();
    whenDone(
        this, _service.exportAndSave(),
        [this](const QString& path) {
            // The list is reloaded first, so the new file is already listed when the buttons come
            // back and the outcome shows. A failed reload still reaches this callback.
            _loadBackupFiles([this, path] {
                _isExporting = false;
                _lastExportPath = path;
                setStatus(QStringLiteral("✅ Export အောင်မြင်ပါသည်။ ဖိုင်ကို Documents folder ထဲတွင် "
                                         "သိမ်းဆည်းပြီးပါပြီ။"),
                          true);
                // _endTurn runs showState with the new status; _showOutcome then scrolls the card
                // into view.
                _endTurn();
                _showOutcome();
                _showSnackBar(QStringLiteral("Export အောင်မြင်ပါသည်"), false);
            });
        },
        [this](const QString& error) {
            _isExporting = false;
            setStatus(QStringLiteral("❌ Export မအောင်မြင်ပါ: ") + error, false);
            _endTurn();
            _showOutcome();
            _showSnackBar(QStringLiteral("Export မအောင်မြင်ပါ"), true);
        });
}

void BackupScreen::_importData() {
    if (_turn || !(_turn = BackupTurn::instance().take()))
        return;
    // Drawn right after the turn is taken, so both buttons are disabled while the file dialog is
    // open.
    showState();
    _chooser(this, [this](const QString& path) {
        // An empty path means the chooser was cancelled: the turn goes back and nothing else
        // changes.
        if (path.isEmpty()) {
            _endTurn();
            return;
        }
        // The import button shows busy from here, during the read and before any question.
        _isReading = true;
        showState();
        whenDone(
            this, _service.readBackupFile(path),
            [this](std::shared_ptr<const BackupContent> content) {
                _isReading = false;
                // Another page was opened over this one while the file was read: this page
                // asks nothing and restores nothing; the reading goes.
                if (!isVisible()) {
                    _endTurn();
                    return;
                }
                // A readable file that is not a valid backup ends the turn and shows only a
                // snackbar; the status card is untouched.
                if (!content->isValidBackup()) {
                    _endTurn();
                    _showSnackBar(QStringLiteral("ဖိုင်မမှန်ကန်ပါ။ မှန်ကန်သော Backup ဖိုင်ကို ရွေးပါ။"), true);
                    return;
                }
                // Kept in _chosen until the question is answered; the answer handler takes it out
                // from there.
                _chosen = std::move(content);
                _askToRestore();
            },
            [this](const QString&) { _endTurn(); });
    });
}

void BackupScreen::_askToRestore() {
    // Redrawn first, so the import button no longer spins while the question is open.
    showState();
    ConfirmDialog* question = ConfirmDialog::ask(
        this,
        {.title = QStringLiteral("သေချာစစ်ဆေးပါ"),
         .content = QString(),
         .cancelText = QStringLiteral("မလုပ်တော့ပါ"),
         .confirmText = QStringLiteral("OK"),
         .confirmLook = ConfirmDialog::Look::RedFilled,
         .details = iconAndLines(
             QStringLiteral("warning"), Theme::kOrange,
             {{QStringLiteral("ဒေတာအားလုံးကို အစားထိုးသွားမည်"), {TextSize::Amount}},
              {QStringLiteral("ဆက်လက်လုပ်ဆောင်မည်ဆိုပါက OK နှိပ်ပါ"), {TextSize::Detail, Tone::Muted}}})},
        {});
    question->setObjectName(QStringLiteral("restoreQuestion"));
    // OK restores the reading the question is about, and only while this page is shown; any
    // other end of the question (its cancel, a click outside, Escape) lets the reading go.
    _question = question;
    connect(question, &ConfirmDialog::answered, this, [this, question](bool yes) {
        if (question != _question)
            return;  // a question of an earlier reading, already answered
        // Exchanged so that _chosen is left empty whatever the answer, and the reading lives only
        // in this handler.
        std::shared_ptr<const BackupContent> content = std::exchange(_chosen, {});
        if (yes && content && isVisible())
            _restore(std::move(content));
        else
            _endTurn();
    });
    // Also covers a close that emits no answer. It is skipped once the restore has started
    // (_isImporting) or the turn is already back (_turn empty), so _endTurn does not run twice.
    connect(question, &QDialog::finished, this, [this, question] {
        if (question == _question && !_isImporting && _turn)
            _endTurn();
    });
}

void BackupScreen::_restore(std::shared_ptr<const BackupContent> content) {
    // The status message is cleared so no earlier outcome shows during the import.
    _isImporting = true;
    _statusMessage.clear();
    showState();
    whenDone(
        this, _service.importAllData(std::move(content)),
        [this] {
            // The list is reloaded after an import as well, and the turn comes back only after the
            // reload.
            _loadBackupFiles([this] {
                _isImporting = false;
                setStatus(QStringLiteral("✅ Import အောင်မြင်ပါသည်။ ဒေတာအားလုံး ပြန်လည်ရောက်ရှိပါပြီ။"), true);
                _endTurn();
                _showOutcome();
                _showSnackBar(QStringLiteral("Import အောင်မြင်ပါသည်"), false);
                if (!isVisible())
                    return;  // no dialog over a page opened since
                ConfirmDialog* done = ConfirmDialog::ask(
                    this,
                    {.title = QStringLiteral("အောင်မြင်ပါသည်"),
                     .content = QString(),
                     .cancelText = QString(),
                     .confirmText = QStringLiteral("OK"),
                     .confirmLook = ConfirmDialog::Look::Plain,
                     .details = iconAndLines(
                         QStringLiteral("check_circle"), Theme::kSuccess,
                         {{QStringLiteral("ဒေတာ Import အောင်မြင်ပါသည်။"), {TextSize::Amount}}})},
                    {});
                done->setObjectName(QStringLiteral("restoreDone"));
                // A success notice needs only OK, so the cancel button is hidden.
                done->cancelButton()->hide();
            });
        },
        [this](const QString& error) {
            _isImporting = false;
            setStatus(QStringLiteral("❌ Import မအောင်မြင်ပါ: ") + error, false);
            _endTurn();
            _showOutcome();
            _showSnackBar(QStringLiteral("Import မအောင်မြင်ပါ"), true);
        });
}

// Deleting takes no turn and does not check it; the file is removed only if the question is
// confirmed.
void BackupScreen::_deleteBackupFile(const QString& path) {
    ConfirmDialog* question =
        ConfirmDialog::ask(this,
                           {.title = QStringLiteral("ဖိုင်ဖျက်ရန်"),
                            .content = QStringLiteral("ဤ Backup ဖိုင်ကို ဖျက်မှာလား?"),
                            .cancelText = QStringLiteral("မဖျက်တော့ပါ"),
                            .confirmText = QStringLiteral("ဖျက်မည်"),
                            .confirmLook = ConfirmDialog::Look::RedFilled},
                           [this, path] {
                               // Runs only from the confirm callback; a cancelled question deletes
                               // nothing.
                               whenDone(
                                   this, _service.deleteBackupFile(path),
                                   [this] {
                                       // After a successful delete the list is reloaded, and the
                                       // snackbar appears once the reload has answered.
                                       _loadBackupFiles([this] {
                                           _showSnackBar(QStringLiteral("ဖိုင်ဖျက်ပြီးပါပြီ"), false);
                                       });
                                   },
                                   [this](const QString&) {
                                       // On failure the list is not reloaded, so the row stays.
                                       _showSnackBar(QStringLiteral("ဖိုင်ဖျက်ရာတွင်အမှားရှိပါသည်"), true);
                                   });
                           });
    question->setObjectName(QStringLiteral("deleteQuestion"));
}
