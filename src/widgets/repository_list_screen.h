#pragma once

#include "widgets/paged_list_screen.h"

// A paged list whose four fetches are its repository's plain list operations: getCount,
// getAll(limit, offset), getSearchCount(text) and search(text, limit, offset).
template <class R, class Repository>
class RepositoryListScreen : public PagedListScreen<R> {
  protected:
    using PagedListScreen<R>::PagedListScreen;

    QFuture<int> fetchCount() override { return _repository.getCount(); }
    QFuture<QList<R>> fetchPage(int limit, int offset) override {
        return _repository.getAll(limit, offset);
    }
    QFuture<int> fetchSearchCount(const QString& text) override {
        return _repository.getSearchCount(text);
    }
    QFuture<QList<R>> fetchSearch(const QString& text, int limit, int offset) override {
        return _repository.search(text, limit, offset);
    }

    Repository _repository;
};
