#pragma once

#include "support/ui_support.h"

#include "widgets/message_bar.h"

// A shown root holding the screen under test as its home page, and every message shown.
class SettingsScreenTest : public UiTest {
  protected:
    QStringList shown;

    template <typename Screen>
    Screen* open(Screen* screen, int width = 1280, int height = 800) {
        showRoot(screen, width, height);
        QObject::connect(root->messageHost(), &MessageBarHost::messageShown, root.get(),
                         [this](const QString& text) { shown.append(text); });
        QCoreApplication::processEvents();
        return screen;
    }
    bool messageShown(const QString& text, int timeoutMs = 9000) const {
        return waitThroughMessages(
            root->messageHost(), [&] { return shown.contains(text); }, timeoutMs);
    }
};
