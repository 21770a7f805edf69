#pragma once

#include "models/unit.h"
#include "repositories/unit_repository.h"
#include "widgets/name_form_screen.h"

// Adds a unit (no record) or renames one. Enter in the name field only lets go of the focus;
// the submit button saves. Closes with true after a save, so its opener reloads.
class AddEditUnitScreen : public NameFormScreen<Unit, UnitRepository> {
    Q_OBJECT
  public:
    explicit AddEditUnitScreen(std::optional<Unit> unit = std::nullopt, QWidget* parent = nullptr);
};
