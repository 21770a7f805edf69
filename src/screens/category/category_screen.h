#pragma once

#include "models/category.h"
#include "repositories/category_repository.h"
#include "widgets/name_list_screen.h"

// The list of product categories: pages of 10 with a search 500 ms after the last keystroke,
// cards with edit and delete, the add button. Opened by the side menu.
class CategoryScreen : public NameListScreen<Category, CategoryRepository> {
    Q_OBJECT
  public:
    explicit CategoryScreen(QWidget* parent = nullptr);

  protected:
    QWidget* makeForm(std::optional<Category> category) override;
};
