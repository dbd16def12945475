// The pseudo-random source of the savers: a 32-bit linear congruential
// generator. Seeded once per run; each draw gives 0..32767.
#pragma once

#include "win32.h"

void SeedRandomSource(DWORD seed);
int DrawRandomSource();
