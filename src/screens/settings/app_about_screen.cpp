/*
 * Builds a scrolling about page inside a ScreenFrame: five cards stacked in one column, for the
 * app itself, its description, custom work, contacts and the version. The version is read before
 * any card is built, because the version card reads it only once, as it is built. Each contact
 * row's tap goes to _launch, which asks ContactLinks to open that contact through the opener and
 * shows any non-empty message it returns. Nothing on the page changes after construction.
 */
#include "screens/settings/app_about_screen.h"

#include "screens/settings/contact_row.h"
#include "screens/settings/settings_layout.h"
#include "services/app_info.h"
#include "services/contact_links.h"
#include "services/platform/url_opener.h"
#include "utils/future_watch.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"
#include "widgets/theme.h"
#include "widgets/tint_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using ContactLinks::Contact;
using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

namespace {

// Logo mark, same sizes in wide and narrow layouts, and no trailing button.
HeaderOptions header() {
    HeaderOptions options;
    options.mark = HeaderOptions::Mark::Logo;
    options.markSize = options.markSizeWide = 40;
    options.title = QStringLiteral("App အကြောင်း");
    options.titleSize = options.titleSizeWide = 20;
    options.titleAlways = false;
    options.trailing = HeaderOptions::Trailing::None;
    return options;
}

// An icon and a heading, then the card's divider.
void headed(QWidget* card, QVBoxLayout* column, const QString& icon, const QString& heading) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(Icons::label(icon, 22, Theme::kAccent, card));
    row->addWidget(Elements::label(heading, {TextSize::Title, Tone::Normal, Weight::Bold}, card),
                   1);
    column->addLayout(row);
    column->addWidget(TintBox::rule(Theme::kFieldBorder, card));
}

// Passes straight through to Elements::wrappedLabel.
QLabel* wrapped(const QString& text, Elements::TextStyle style, QWidget* parent) {
    QLabel* label = Elements::wrappedLabel(text, style, parent);
    return label;
}

// A tinted box of lines, each an icon and a text.
TintBox* iconLines(QWidget* parent, const QColor& colour,
                   const QList<std::pair<QString, QString>>& lines) {
    // Each icon is aligned to the top so a text that wraps starts beside it; the text takes the
    // rest of the row.
    auto* box = new TintBox({.colour = colour, .radius = 10}, parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    for (const auto& [icon, text] : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(Icons::label(icon, 18, colour, box), 0, Qt::AlignTop);
        row->addWidget(wrapped(text, {TextSize::Detail, Tone::Soft}, box), 1);
        column->addLayout(row);
    }
    return box;
}

// icon and label are plain C strings: the icon is read as Latin-1 and the label as UTF-8, since
// labels may be Burmese. value is the text the row shows.
struct ContactEntry {
    Contact contact;
    const char* icon;
    QColor colour;
    const char* label;
    QString value;
};

// Phone and Viber both show the phone number, Telegram and TikTok the account; the order here is
// the row order on screen.
QList<ContactEntry> contactEntries() {
    return {
        {Contact::Phone, "phone", Theme::kGreen, "ဖုန်း", ContactLinks::kPhone},
        {Contact::Viber, "chat", Theme::kPurple, "Viber", ContactLinks::kPhone},
        {Contact::Telegram, "send", Theme::kBlue, "Telegram", ContactLinks::kAccount},
        {Contact::TikTok, "music_note", Theme::kPink, "TikTok", ContactLinks::kAccount},
        {Contact::Website, "language", Theme::kOrange, "Website", ContactLinks::kWebsite},
    };
}

}  // namespace

// A null opener falls back to desktopUrlOpener().
AppAboutScreen::AppAboutScreen(std::shared_ptr<UrlOpener> opener, QWidget* parent)
    : QWidget(parent), _opener(opener ? std::move(opener) : desktopUrlOpener()) {
    setObjectName(QStringLiteral("appAboutScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ScreenFrame(header(), this);
    outer->addWidget(frame);

    QWidget* body = nullptr;
    QScrollArea* scroll = SettingsLayout::scrollingColumn(QStringLiteral("aboutColumn"), &body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    // Must come before buildVersionCard, which reads _version once.
    _loadVersion();
    column->addWidget(buildAppInfoCard(body));
    column->addWidget(buildDescriptionCard(body));
    column->addWidget(buildFeatureCard(body));
    column->addWidget(buildContactCard(body));
    column->addWidget(buildVersionCard(body));
    column->addStretch(1);
    frame->setContent(scroll);
}

AppAboutScreen::~AppAboutScreen() = default;

// An empty version or any exception from AppInfo::version() leaves a fixed fallback version.
void AppAboutScreen::_loadVersion() {
    try {
        const QString version = AppInfo::version();
        _version = version.isEmpty() ? QStringLiteral("1.0.0") : version;
    } catch (...) {
        _version = QStringLiteral("1.0.0");  // no console line, as the screen has always done
    }
}

QWidget* AppAboutScreen::buildAppInfoCard(QWidget* parent) {
    QWidget* card = Elements::card(parent);
    card->setObjectName(QStringLiteral("appInfoCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card, 20);
    column->setAlignment(Qt::AlignHCenter);
    auto* logo = new QLabel(card);
    logo->setFixedSize(100, 100);
    logo->setAlignment(Qt::AlignCenter);
    // Without the image resource the logo falls back to a storefront glyph; the image is scaled to
    // fit 100 by 100, keeping its aspect ratio.
    const QPixmap image(QStringLiteral(":/assets/images/logo.png"));
    if (image.isNull())
        logo->setPixmap(Icons::glyph(QStringLiteral("storefront"), 64, Theme::kAccent));
    else
        logo->setPixmap(image.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(Elements::label(QStringLiteral("Zento POS"),
                                      {TextSize::Figure, Tone::Normal, Weight::Bold}, card),
                      0, Qt::AlignHCenter);
    auto* pill = new TintBox({.colour = Theme::kAccent, .fill = 0.2, .radius = 14}, card);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(14, 4, 14, 4);
    pillRow->addWidget(Elements::label(QStringLiteral("Offline POS System"),
                                       {TextSize::Small, Tone::Accent, Weight::Medium}, pill));
    column->addWidget(pill, 0, Qt::AlignHCenter);
    // Stretch on both sides centres the icon and text as a pair.
    auto* offline = new QHBoxLayout;
    offline->setSpacing(6);
    offline->addStretch(1);
    offline->addWidget(Icons::label(QStringLiteral("check_circle"), 16, Theme::kGreen, card));
    offline->addWidget(Elements::label(QStringLiteral("အင်တာနက်မပါပဲ အသုံးပြုနိုင်"),
                                       {TextSize::Detail, Tone::Positive}, card));
    offline->addStretch(1);
    column->addLayout(offline);
    return card;
}

QWidget* AppAboutScreen::buildDescriptionCard(QWidget* parent) {
    QWidget* card = Elements::card(parent);
    card->setObjectName(QStringLiteral("descriptionCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card, 20);
    headed(card, column, QStringLiteral("info"), QStringLiteral("အကြောင်းအရာ"));
    column->addWidget(
        wrapped(QStringLiteral("Zento POS သည် လုပ်ငန်းအသေးများအတွက် အဆင်ပြေစေရန် ရည်ရွယ်ပြီး "
                               "အင်တာနက်မပါပဲ အသုံးပြုနိုင်သော Offline POS System တစ်ခုဖြစ်ပါသည်။"),
                {TextSize::Body, Tone::Soft}, card));
    column->addWidget(
        iconLines(card, Theme::kAccent,
                  {{QStringLiteral("star"),
                    QStringLiteral("ဤ Application ဖြင့် ကုန်ပစ္စည်းများ၊ စတော့၊ အရောင်း၊ အသုံးစရိတ်၊ "
                                   "ပစ္စည်းအမျိုးအစား၊ Report နှင့် Backup များ၊ ဘောင်ချာများကိုလည်း "
                                   "ဖုန်းထဲတွင် သိမ်းဆည်းပြီး စီမံခန့်ခွဲနိုင်ပါသည်။")}}));
    return card;
}

QWidget* AppAboutScreen::buildFeatureCard(QWidget* parent) {
    QWidget* card = Elements::card(parent);
    card->setObjectName(QStringLiteral("featureCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card, 20);
    headed(card, column, QStringLiteral("code"), QStringLiteral("Customize Feature"));
    column->addWidget(
        iconLines(card, Theme::kOrange,
                  {{QStringLiteral("settings"),
                    QStringLiteral("Customize Feature များထပ်ထည့်ချင်ပါက ဆက်သွယ်နိုင်ပါသည်။")},
                   {QStringLiteral("phone_android"),
                    QStringLiteral("POS မှမဟုတ်ပဲ အခြား Application များလည်း ရေးဆွဲနိုင်ပါသည်။")}}));
    return card;
}

QWidget* AppAboutScreen::buildContactCard(QWidget* parent) {
    QWidget* card = Elements::card(parent);
    card->setObjectName(QStringLiteral("contactCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card, 20);
    column->setSpacing(4);
    headed(card, column, QStringLiteral("contacts"), QStringLiteral("ဆက်သွယ်ရန်"));
    // Rows are named contactRow0, contactRow1 and so on, in contactEntries order.
    int index = 0;
    for (const ContactEntry& entry : contactEntries()) {
        auto* row = new ContactRow(QString::fromLatin1(entry.icon), entry.colour,
                                   QString::fromUtf8(entry.label), entry.value, card);
        row->setObjectName(QStringLiteral("contactRow%1").arg(index++));
        // The contact is copied out of the loop entry so the tap handler does not refer to the
        // temporary list; it is passed on as an int.
        const Contact contact = entry.contact;
        connect(row, &ContactRow::tapped, this,
                [this, contact] { _launch(static_cast<int>(contact)); });
        column->addWidget(row);
    }
    return card;
}

QWidget* AppAboutScreen::buildVersionCard(QWidget* parent) {
    QWidget* card = Elements::card(parent);
    card->setObjectName(QStringLiteral("versionCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card, 20);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(Icons::label(QStringLiteral("info"), 18, Theme::kGrey, card));
    QLabel* line =
        Elements::label(QStringLiteral("Version ") + _version, {TextSize::Body, Tone::Muted}, card);
    line->setObjectName(QStringLiteral("versionLine"));
    row->addWidget(line);
    row->addStretch(1);
    column->addLayout(row);
    return card;
}

void AppAboutScreen::_launch(int contact) {
    // A launch failure is dropped silently; a success with an empty message shows nothing.
    whenDone(
        this, ContactLinks::launch(static_cast<Contact>(contact), _opener),
        [this](const QString& message) {
            if (!message.isEmpty())
                _showSnackBar(message);
        },
        [](const QString&) {});
}

void AppAboutScreen::_showSnackBar(const QString& message) {
    // Shown with the error look for 2000 ms, in place rather than floating.
    PageStack::showMessage(this, message, MessageKind::Error, 2000, /*floating=*/false);
}
