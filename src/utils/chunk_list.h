#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

// Memory in chunks of 2 MiB taken straight from the system and given back to it when freed.
// From a holder's second chunk on, the system is asked to back them with huge pages where it
// can: a large backup's reading fills a hundred megabytes in a second, and with 4-KiB pages a
// good part of that second went to faulting them in one by one. A first chunk keeps small pages,
// so a holder that stays small (a table of a dozen rows) costs only the pages it touches.
namespace BigChunks {

inline constexpr std::size_t kBytes = std::size_t{2} << 20;

// A chunk of kBytes, uninitialised; huge: whether to ask for huge pages.
void* take(bool huge);
void give(void* chunk) noexcept;

struct Give {
    void operator()(void* chunk) const noexcept { give(chunk); }
};
using Chunk = std::unique_ptr<void, Give>;

}  // namespace BigChunks

// A list that only grows at its end (or is cleared), held in BigChunks: nothing is ever moved
// or copied as it grows, so an element stays where it was put, and its memory goes back to the
// system with the list. For trivially copyable elements.
template <typename T>
class ChunkList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    static constexpr std::size_t kPerChunk = BigChunks::kBytes / sizeof(T);

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const ChunkList* list, std::size_t index) : _list(list), _index(index) {}
        const T& operator*() const { return (*_list)[_index]; }
        const T* operator->() const { return &(*_list)[_index]; }
        const_iterator& operator++() {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _index == other._index; }

      private:
        const ChunkList* _list = nullptr;
        std::size_t _index = 0;
    };

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    const T& operator[](std::size_t index) const {
        return static_cast<const T*>(_chunks[index / kPerChunk].get())[index % kPerChunk];
    }

    void push_back(const T& value) {
        const std::size_t at = _size % kPerChunk;
        if (at == 0 && _size / kPerChunk == _chunks.size())
            _chunks.emplace_back(BigChunks::take(/*huge=*/!_chunks.empty()));
        new (static_cast<T*>(_chunks.back().get()) + at) T(value);
        ++_size;
    }

    void clear() {
        _chunks.clear();
        _size = 0;
    }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

  private:
    std::vector<BigChunks::Chunk> _chunks;
    std::size_t _size = 0;
};
