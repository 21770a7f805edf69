#include "screens/main/main_screen.h"

#include "responsive.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/main/components/side_menu.h"
#include "widgets/drawer.h"

#include <QHBoxLayout>

MainScreen::MainScreen(QWidget* parent) : QWidget(parent), _sidePanel(new SideMenu(this)) {
    setObjectName(QStringLiteral("mainScreen"));
    _sidePanel->setObjectName(QStringLiteral("sidePanel"));
    _sidePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* dashboard = new DashboardScreen(this);
    dashboard->setObjectName(QStringLiteral("dashboardArea"));
    dashboard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_sidePanel, 1);
    row->addWidget(dashboard, 5);

    auto* drawer = new Drawer(this, [] { return new SideMenu(); });
    drawer->enableEdgeDrag();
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
