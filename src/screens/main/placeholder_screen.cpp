/*
 * Builds a framed page whose title is the given text and whose header has no trailing button.
 * Inside the frame, a construction icon and the two-language note from noteText are centred in a
 * column.
 */
#include "screens/main/placeholder_screen.h"

#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/screen_frame.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

// Being static, the text can be read without building a screen.
QString PlaceholderScreen::noteText() {
    return QStringLiteral("ဤစာမျက်နှာကို မတည်ဆောက်ရသေးပါ\nThis screen is not built yet.");
}

PlaceholderScreen::PlaceholderScreen(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("placeholderScreen"));
    HeaderOptions options;
    options.title = title;
    options.trailing = HeaderOptions::Trailing::None;
    auto* frame = new ScreenFrame(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The stretches above the icon and below the note centre the pair vertically.
    column->addStretch();
    column->addWidget(Icons::label(QStringLiteral("construction"), 80, Theme::kGrey, content), 0,
                      Qt::AlignHCenter);
    auto* note = new QLabel(noteText(), content);
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setAlignment(Qt::AlignCenter);
    Elements::setTextStyle(note, {Elements::TextSize::Subtitle, Elements::Tone::Muted});
    column->addWidget(note);
    column->addStretch();
    frame->setContent(content);
}
