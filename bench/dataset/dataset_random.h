#pragma once

#include <QtGlobal>

#include <cmath>

// A small seeded generator (xoshiro256** fed by splitmix64) whose draws are the same on every
// machine and standard library, unlike std::uniform_int_distribution: the same seed must give
// the same shop.
class DatasetRandom {
  public:
    explicit DatasetRandom(quint64 seed) {
        for (quint64& word : _state) {
            seed += 0x9e3779b97f4a7c15ULL;
            quint64 z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    quint64 next() {
        const quint64 result = rotl(_state[1] * 5, 7) * 9;
        const quint64 t = _state[1] << 17;
        _state[2] ^= _state[0];
        _state[3] ^= _state[1];
        _state[1] ^= _state[2];
        _state[0] ^= _state[3];
        _state[2] ^= t;
        _state[3] = rotl(_state[3], 45);
        return result;
    }

    // A whole number in [0, n); n > 0. The modulo bias is far below anything a shop's
    // figures could show.
    qint64 below(qint64 n) { return static_cast<qint64>(next() % static_cast<quint64>(n)); }
    // A whole number in [low, high].
    qint64 between(qint64 low, qint64 high) { return low + below(high - low + 1); }
    // A real number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return unit() < probability; }
    // An index in [0, n) that favours the low end: old products and regular customers are
    // chosen more often than new ones.
    qint64 skewedBelow(qint64 n) {
        const double u = unit();
        const auto index = static_cast<qint64>(std::floor(u * u * static_cast<double>(n)));
        return index < n ? index : n - 1;
    }

    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<qint64>(N))];
    }

  private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }

    quint64 _state[4] = {};
};
