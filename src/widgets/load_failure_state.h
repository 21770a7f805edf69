#pragma once

#include <QString>
#include <QWidget>

class Failure;
class QLabel;
class QPushButton;

// What a screen shows where its content would be while it cannot read the shop: a red icon,
// the heading that says so, the database file's full path, the reason (the failure's own
// text), and the button that reads again. A screen that shows it shows no empty state and no
// add button beside it: nothing may look like a shop without records. The file is only read
// again, never written, by the retry.
//
// Object names, for tests: "loadFailure" (the state), "loadFailureHeading",
// "loadFailurePath", "loadFailureReason", "loadFailureRetry".
class LoadFailureState : public QWidget {
    Q_OBJECT
  public:
    // The reason and the path are cut where a line may end, with "…", beyond these many UTF-16
    // units (boundedText): a reason is a line or two, and the longest path a system takes,
    // 4096 bytes, is far more than the state's lines hold. The path keeps its end, the file.
    static constexpr int kReasonChars = 300;
    static constexpr int kPathChars = 240;

    // The state's own words.
    static const QString kHeading;       // "The shop's records cannot be read"
    static const QString kPathPrefix;    // "File: "
    static const QString kReasonPrefix;  // "Reason: "
    static const QString kRetry;         // "Try again"

    explicit LoadFailureState(QWidget* parent = nullptr);

    // Shows the failure of a load: a refusal of the store as it stands, any other failure as
    // its text, and the database file's path as it is now.
    void showFailure(const Failure& failure);
    void showReason(const QString& reason);

  Q_SIGNALS:
    void retryRequested();

  private:
    QLabel* _path;
    QLabel* _reason;
    QPushButton* _retry;
};
