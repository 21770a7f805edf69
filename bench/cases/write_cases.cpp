// The write operations: each iteration is undone, untimed, so every one meets the same shop.
#include "bench_bodies.h"
#include "bench_pairs.h"

void registerWriteCases() {}
