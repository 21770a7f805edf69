#include "app/my_app.h"

#include "screens/main/main_screen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent) : QWidget(parent), _pages(new QStackedWidget(this)) {
    setWindowTitle(title());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);
    _pages->addWidget(new MainScreen(_pages));
}
