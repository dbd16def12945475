#include "random_source.h"

static DWORD randomState;

void SeedRandomSource(DWORD seed) {
    randomState = seed;
}

int DrawRandomSource() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}
