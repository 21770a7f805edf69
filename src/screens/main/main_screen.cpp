/*
 * Lays out the home page: the side panel and the dashboard share one row at 1 : 5, and a drawer
 * builds its own SideMenu and can be dragged open from the edge. A BandWatch calls
 * updateLayoutForWidth on each change of width band, and once at construction, to show the panel
 * only when Responsive::isDesktop is true.
 */
#include "screens/main/main_screen.h"

#include "responsive.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/main/components/side_menu.h"
#include "widgets/band_watch.h"
#include "widgets/drawer.h"

#include <QHBoxLayout>

MainScreen::MainScreen(QWidget* parent) : QWidget(parent), _sidePanel(new SideMenu(this)) {
    setObjectName(QStringLiteral("mainScreen"));
    _sidePanel->setObjectName(QStringLiteral("sidePanel"));
    // Ignored horizontal policies leave the 1 and 5 stretch factors alone to divide the width.
    _sidePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* dashboard = new DashboardScreen(this);
    dashboard->setObjectName(QStringLiteral("dashboardArea"));
    dashboard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_sidePanel, 1);
    row->addWidget(dashboard, 5);

    // The drawer is given a factory, so its SideMenu is a separate instance from the panel.
    auto* drawer = new Drawer(this, [] { return new SideMenu(); });
    drawer->enableEdgeDrag();
    auto* bands =
        new BandWatch(this, BandWatch::Split::WideOrNot, BandWatch::OnShow::TellAgainOnShow);
    connect(bands, &BandWatch::bandChanged, this, &MainScreen::updateLayoutForWidth);
    // The check applies the current band at once instead of waiting for the first change.
    bands->check();
}

void MainScreen::updateLayoutForWidth() {
    _sidePanel->setVisible(Responsive::isDesktop(this));
}
