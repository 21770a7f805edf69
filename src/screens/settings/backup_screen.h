#pragma once

#include "responsive.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BackupContent;
class BusyButton;
class ConfirmDialog;
class DatabaseExportService;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QStringListModel;
class QVBoxLayout;
class ElidedLabel;
class ScreenFrame;
class TintBox;

// Where the shop keeper writes a JSON backup of all shop data, restores one, and sees and
// deletes the backup files of the documents folder. All file and database work is the
// DatabaseExportService's; the screen adds the choice of a file, the checks and questions, and
// the busy states and outcomes.
//
// One export or restore at a time in the whole program (BackupTurn): while one runs, or a file
// for a restore is being chosen, read or confirmed, on this page or another, both buttons are
// disabled, so every backup is one moment of the shop and a restore never meets a half-read
// one. A restore reads the chosen file once: the same reading is judged, confirmed and
// restored, and let go as soon as the question is answered either way. A page that is no
// longer shown (another page was opened over it while its file was read) neither asks nor
// restores: its reading is dropped and the turn given back.
class BackupScreen : public QWidget {
    Q_OBJECT
  public:
    // Lets the shop keeper choose a JSON file over parent, then calls chosen with its path, or
    // with an empty text when nothing was chosen. Tests hand over their own.
    using FileChooser =
        std::function<void(QWidget* parent, std::function<void(const QString& path)> chosen)>;
    // The platform's open-file dialog, one group "JSON Files" (*.json), not blocking.
    static FileChooser nativeFileChooser();

    explicit BackupScreen(FileChooser chooser = nativeFileChooser(), QWidget* parent = nullptr);
    ~BackupScreen() override;

  private:
    // What the buttons and a row's delete icon start.
    void _exportData();
    void _importData();
    void _deleteBackupFile(const QString& path);

    void _loadBackupFiles(std::function<void()> then = {});
    void _askToRestore();
    void _restore(std::shared_ptr<const BackupContent> content);
    void _endTurn();
    void _showOutcome();
    void _showSnackBar(const QString& text, bool isError);
    void setStatus(const QString& message, bool success);
    void showState();
    void layoutCards(Responsive::Band band);

    QWidget* buildExportCard();
    QWidget* buildImportCard();
    QWidget* buildBackupFilesCard();
    QWidget* buildStatusCard();
    QWidget* buildInfoCard();

    DatabaseExportService& _service;
    FileChooser _chooser;
    bool _isExporting = false;
    bool _isImporting = false;
    bool _isReading = false;
    std::shared_ptr<void> _turn;                   // held from the start of an operation to its end
    std::shared_ptr<const BackupContent> _chosen;  // the reading the question is about
    QPointer<ConfirmDialog> _question;             // the question about it
    QString _statusMessage;
    bool _isSuccess = false;
    QString _lastExportPath;
    QStringList _backupFiles;

    ScreenFrame* _frame;
    QScrollArea* _scroll;  // "backupScroll"
    QWidget* _column;
    QWidget* _statusCard;
    TintBox* _statusBox;
    QLabel* _statusIcon;
    QLabel* _statusText;
    QWidget* _exportCard;
    BusyButton* _exportButton;
    TintBox* _pathBox;
    ElidedLabel* _pathLabel;
    QWidget* _importCard;
    BusyButton* _importButton;
    QWidget* _filesCard;
    TintBox* _countPill;
    QLabel* _countLabel;
    QWidget* _emptyFiles;
    QListView* _fileList;  // "backupFileList", each row the path of a file
    QStringListModel* _fileModel;
    QWidget* _infoCard;
};
