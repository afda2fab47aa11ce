// The program's one pseudo-random generator.
#pragma once

#include <cstdint>

// Seeds the generator; called once, at Initialise, from the time of day.
void SeedRandom(double secondsSinceMidnight);

// Uniform integer over the closed range between a and b, whichever is smaller.
int32_t RandomBetween(int32_t a, int32_t b);

// The generator's whole state: what a puzzle code keeps of it, so that the
// same draws can be made again, on any program.
uint64_t RandomState();
void SetRandomState(uint64_t state);
