/*
 * Builds the customer list page on RepositoryListScreen: the list options give its header, search
 * and empty texts, CustomerCardDelegate paints each row, and the delegate's button clicks are
 * routed by id to the debt screen, the customer form or the delete flow. Pages are opened through
 * openPage. A delete asks _repository whether the customer has sales twice, before the dialog and
 * again on confirmation, and only then hands the removal to removeThenReload.
 */
#include "screens/customer/customer_screen.h"

#include "models/store_messages.h"
#include "responsive.h"
#include "screens/customer/add_edit_customer_screen.h"
#include "screens/customer/customer_card_delegate.h"
#include "screens/customer/customer_debt_screen.h"
#include "widgets/band_watch.h"
#include "widgets/confirm_dialog.h"

#include <QLineEdit>
#include <QListView>

namespace {

// The search waits 500 ms after the last keystroke. The header mark is sized separately for the
// narrow and wide layouts.
PagedListOptions customerListOptions() {
    PagedListOptions o;
    o.header.markSize = 40;
    o.header.markSizeWide = 28;
    o.header.title = QStringLiteral("ဖောက်သည်များ");
    o.header.trailingTooltip = QStringLiteral("ပြန်လည်စတင်ရန်");
    o.searchHint = QStringLiteral("အမည်၊ ဖုန်းနံပါတ် သို့မဟုတ် လိပ်စာ...");
    o.debounceMs = 500;
    o.emptyIcon = QStringLiteral("people");
    o.emptyText = QStringLiteral("ဖောက်သည် မရှိသေးပါ");
    o.emptyHint = QStringLiteral("ဖောက်သည် အသစ်ထည့်ရန် + ခလုတ်ကိုနှိပ်ပါ");
    o.countSuffix = QStringLiteral(" ဦး");
    o.endRowText = QStringLiteral("Loading...");
    o.wideAddLabel = QStringLiteral("ဖောက်သည်အသစ်");
    return o;
}

const QString kDeleteError = QStringLiteral("ဖောက်သည် ဖျက်ရာတွင်အမှားရှိပါသည်: ");

}  // namespace

CustomerScreen::CustomerScreen(QWidget* parent)
    : RepositoryListScreen(
          customerListOptions(), [](const Customer& customer) { return customer.name; }, parent) {
    setObjectName(QStringLiteral("customerScreen"));
    _cards = new CustomerCardDelegate;
    setCardDelegate(_cards);
    connect(_cards, &CardDelegate::buttonClicked, this, &CustomerScreen::onCardButton);
    connect(this, &PagedListScreenBase::addRequested, this, [this] { _openForm(std::nullopt); });
    // The wide layout's header carries the count too.
    connect(this, &PagedListScreenBase::refreshed, this, [this] {
        // After a failed load the wide info is emptied rather than showing a total from an earlier
        // load.
        frame()->setWideInfo(showsLoadFailure()
                                 ? QString()
                                 : QStringLiteral("စုစုပေါင်း: ") + QString::number(totalCount()));
    });
    // check() runs once now, so the search box gets its height before any band change.
    auto* bands = new BandWatch(this, BandWatch::Split::WideOrNot);
    connect(bands, &BandWatch::bandChanged, this, &CustomerScreen::updateSearchHeight);
    bands->check();
}

void CustomerScreen::updateSearchHeight() {
    // Setting both minimum and maximum fixes the height: 36 px on desktop, 50 px otherwise.
    const int height = Responsive::isDesktop(this) ? 36 : 50;
    searchBox()->setMinimumHeight(height);
    searchBox()->setMaximumHeight(height);
}

void CustomerScreen::onCardButton(const QString& id, int row) {
    // A row index outside the model's records is ignored, as is any button id other than the three
    // below.
    if (row < 0 || row >= _model->recordCount())
        return;
    const Customer customer = _model->at(row);
    if (id == QLatin1String("debt")) {
        _navigateToDebtScreen(customer);
    } else if (id == QLatin1String("edit")) {
        _openForm(customer);
    } else if (id == QLatin1String("delete")) {
        _showDeleteDialog(customer);
    }
}

// std::nullopt opens the form empty for adding; a customer opens it for editing.
void CustomerScreen::_openForm(std::optional<Customer> customer) {
    openPage(new AddEditCustomerScreen(std::move(customer)));
}

void CustomerScreen::_navigateToDebtScreen(const Customer& customer) {
    openPage(new CustomerDebtScreen(customer));
}

void CustomerScreen::_showDeleteDialog(const Customer& customer) {
    // A customer without an id can be neither checked nor deleted, so nothing opens.
    if (!customer.id)
        return;
    // The id and name are copied so the callbacks hold no reference to the row's customer, which
    // may be gone when the answer arrives.
    const qint64 id = *customer.id;
    const QString name = customer.name;
    whenDone(
        this, _repository.hasSales(id),
        [this, id, name](bool hasSales) {
            if (hasSales) {
                _showSnackBar(StoreMessages::kCustomerHasSales, true);
                return;
            }
            // If the screen was hidden while the check ran, no dialog opens.
            if (!isVisible())
                return;
            DeleteConfirmDialog::ask(this, QStringLiteral("ဖောက်သည်"), name,
                                     [this, id] { _deleteCustomer(id); });
        },
        // A failed first check opens nothing and says nothing; the delete checks again.
        [](const QString&) {});
}

// The second sales check runs at confirmation time. Its failure and the removal's failure are both
// reported with the kDeleteError prefix.
void CustomerScreen::_deleteCustomer(qint64 id) {
    auto failed = [this](const QString& error) { _showSnackBar(kDeleteError + error, true); };
    whenDone(
        this, _repository.hasSales(id),
        [this, id](bool hasSales) {
            if (hasSales) {
                _showSnackBar(StoreMessages::kCustomerHasSales, true);
                return;
            }
            // The delete itself refuses a customer who gained a sale since the check.
            removeThenReload(_repository.remove(id), QStringLiteral("ဖောက်သည် ဖျက်ခြင်းအောင်မြင်ပါသည်"),
                             kDeleteError);
        },
        failed);
}
