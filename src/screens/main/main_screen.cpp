#include "screens/main/main_screen.h"

#include "responsive.h"

#include <QHBoxLayout>
#include <QLabel>

MainScreen::MainScreen(QWidget* parent)
    : QWidget(parent), _sidePanel(new QWidget(this)), _dashboard(new QWidget(this)) {
    setObjectName(QStringLiteral("mainScreen"));
    _sidePanel->setObjectName(QStringLiteral("sidePanel"));
    _sidePanel->setProperty("header", true);
    _dashboard->setObjectName(QStringLiteral("dashboardArea"));

    auto* dashboardLayout = new QVBoxLayout(_dashboard);
    auto* title = new QLabel(QStringLiteral("အနှစ်ချုပ်"), _dashboard);
    title->setAlignment(Qt::AlignCenter);
    dashboardLayout->addWidget(title);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_sidePanel, 1);
    row->addWidget(_dashboard, 5);
    updateLayoutForWidth();
}

void MainScreen::updateLayoutForWidth() {
    _sidePanel->setVisible(Responsive::isDesktop(this));
}

void MainScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateLayoutForWidth();
}

void MainScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateLayoutForWidth();
}
