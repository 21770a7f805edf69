#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The circular progress indicator of loading screens, end rows and busy buttons: an arc that
// turns while the widget is visible.
class LoadingIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit LoadingIndicator(int diameter = 36, qreal stroke = 4.0,
                              const QColor& color = Qt::white, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {_diameter, _diameter}; }

    // A page-sized widget with the white indicator in its centre.
    static QWidget* centred(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int _diameter;
    qreal _stroke;
    QColor _color;
    QVariantAnimation* _spin;
};
