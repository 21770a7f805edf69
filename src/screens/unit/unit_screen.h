#pragma once

#include "models/unit.h"
#include "repositories/unit_repository.h"
#include "widgets/name_list_screen.h"

// The list of units of sale: like the category list, but every change of the search box
// searches at once.
class UnitScreen : public NameListScreen<Unit, UnitRepository> {
    Q_OBJECT
  public:
    explicit UnitScreen(QWidget* parent = nullptr);

  protected:
    QWidget* makeForm(std::optional<Unit> unit) override;
};
