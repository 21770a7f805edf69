#pragma once

#include "models/category.h"
#include "repositories/category_repository.h"
#include "widgets/name_form_screen.h"

// Adds a category (no record) or renames one. Enter in the name field saves. Closes with true
// after a save, so its opener reloads.
class AddEditCategoryScreen : public NameFormScreen<Category, CategoryRepository> {
    Q_OBJECT
  public:
    explicit AddEditCategoryScreen(std::optional<Category> category = std::nullopt,
                                   QWidget* parent = nullptr);
};
