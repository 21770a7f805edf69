#pragma once

#include "responsive.h"

#include <QObject>

#include <optional>

class QWidget;

// Tells a widget when the width band of its window changes (Responsive's one rule), so a screen
// builds its layout for a band once and not on every resize:
//
//   auto* bands = new BandWatch(this);
//   connect(bands, &BandWatch::bandChanged, this, &MyScreen::layoutForBand);
//
// It watches the widget's own resizes and shows (a page resizes with its window) and emits
// bandChanged on the first of them and then whenever the band differs from the one last told.
// A watch over WideOrNot tells only when the window turns wide or stops being wide; one made
// with TellAgainOnShow tells the band at every show, changed or not.
class BandWatch : public QObject {
    Q_OBJECT
  public:
    enum class Split { Bands, WideOrNot };
    enum class OnShow { TellChange, TellAgainOnShow };

    explicit BandWatch(QWidget* widget, Split split = Split::Bands,
                       OnShow onShow = OnShow::TellChange);

    // The band of the widget's window now.
    Responsive::Band band() const;
    bool isWide() const { return band() == Responsive::Band::Wide; }

    // Tells the band now if it differs from the one last told (or none was told yet).
    void check();
    // Tells the band now, changed or not (after something the band's layout depends on changed).
    void tellAgain();

  Q_SIGNALS:
    void bandChanged(Responsive::Band band);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Responsive::Band splitOf(Responsive::Band band) const;

    QWidget* _widget;
    Split _split;
    OnShow _onShow;
    std::optional<Responsive::Band> _told;
};
