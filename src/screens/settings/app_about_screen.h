#pragma once

#include <QWidget>

#include <memory>

class UrlOpener;

// What the application is, its version and the maker's contact links, each opened with the
// desktop's default handler through the opener (ContactLinks says what each row tries). It reads
// nothing from the data store.
class AppAboutScreen : public QWidget {
    Q_OBJECT
  public:
    explicit AppAboutScreen(std::shared_ptr<UrlOpener> opener = nullptr, QWidget* parent = nullptr);
    ~AppAboutScreen() override;

  private:
    void _loadVersion();
    void _launch(int contact);
    void _showSnackBar(const QString& message);

    QWidget* buildAppInfoCard(QWidget* parent);
    QWidget* buildDescriptionCard(QWidget* parent);
    QWidget* buildFeatureCard(QWidget* parent);
    QWidget* buildContactCard(QWidget* parent);
    QWidget* buildVersionCard(QWidget* parent);

    std::shared_ptr<UrlOpener> _opener;
    QString _version = QStringLiteral("1.0.0");
};
