#pragma once

#include "widgets/elements.h"

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// The pieces the dashboard's cards share.
namespace DashboardCard {

// A card (panel colour, white 5 % border, corners of radius 12, padded 16) whose first row is
// the title (white, 16 px, medium weight) at the left and a trailing text at the right in
// trailingStyle. Further content goes into column.
struct Titled {
    QWidget* card;
    QVBoxLayout* column;
    QLabel* trailing;
};
Titled titled(const QString& objectName, const QString& title, Elements::TextStyle trailingStyle,
              QWidget* card = nullptr);

}  // namespace DashboardCard
