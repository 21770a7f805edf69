#include "screens/main/main_screen.h"

#include "responsive.h"
#include "screens/main/components/side_menu.h"
#include "widgets/drawer.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Stands where the dashboard goes until it is built.
QWidget* makeDashboard(QWidget* parent) {
    auto* area = new QWidget(parent);
    auto* layout = new QVBoxLayout(area);
    auto* title = new QLabel(QStringLiteral("အနှစ်ချုပ်"), area);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    return area;
}

}  // namespace

MainScreen::MainScreen(QWidget* parent)
    : QWidget(parent), _sidePanel(new SideMenu(this)), _dashboard(makeDashboard(this)) {
    setObjectName(QStringLiteral("mainScreen"));
    _sidePanel->setObjectName(QStringLiteral("sidePanel"));
    _sidePanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    _dashboard->setObjectName(QStringLiteral("dashboardArea"));
    _dashboard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_sidePanel, 1);
    row->addWidget(_dashboard, 5);

    _drawer = new Drawer(this, [] { return new SideMenu(); });
    _drawer->enableEdgeDrag();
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
