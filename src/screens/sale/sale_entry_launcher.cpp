/*
 * Shows the sales page header and one centred "အရောင်းအသစ်" button inside a ScreenFrame. Clicking
 * the button pushes a new AddEditSaleScreen onto the application found from this widget.
 */
#include "screens/sale/sale_entry_launcher.h"

#include "app/my_app.h"
#include "app/theme.h"
#include "screens/sale/add_edit_sale_screen.h"
#include "widgets/icons.h"
#include "widgets/screen_frame.h"

#include <QPushButton>
#include <QVBoxLayout>

SaleEntryLauncher::SaleEntryLauncher(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("saleEntryLauncher"));
    HeaderOptions options;
    // The chained assignments set the narrow and wide sizes together.
    options.markSize = options.markSizeWide = 32;
    options.title = QStringLiteral("အရောင်းများ");
    options.titleSize = options.titleSizeWide = 16;
    options.trailing = HeaderOptions::Trailing::None;
    _frame = new ScreenFrame(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The stretches above and below the button centre it vertically in the frame's content.
    column->addStretch();
    _newSale = new QPushButton(Icons::icon(QStringLiteral("add"), 22, Theme::kWhite),
                               QStringLiteral("အရောင်းအသစ်"), content);
    _newSale->setObjectName(QStringLiteral("newSaleButton"));
    _newSale->setCursor(Qt::PointingHandCursor);
    _newSale->setIconSize(QSize(22, 22));
    _newSale->setMinimumHeight(48);
    _newSale->setStyleSheet(QStringLiteral("#newSaleButton { background: %1; color: white; border: "
                                           "none; border-radius: 10px; font-size: 16px;"
                                           " padding: 0 24px; }")
                                .arg(Theme::css(Theme::kAccent)));
    column->addWidget(_newSale, 0, Qt::AlignHCenter);
    column->addStretch();
    _frame->setContent(content);

    connect(_newSale, &QPushButton::clicked, this, [this] {
        // When no MyApp is found for this widget, the click does nothing. Otherwise a new screen
        // is created for each click.
        if (MyApp* app = MyApp::of(this))
            app->push(new AddEditSaleScreen());
    });
}
