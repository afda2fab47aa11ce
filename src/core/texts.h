// The two ways the program writes numbers into its texts.
#pragma once

#include <cstdint>
#include <string>

// One blank (the place of the sign; "-" for a negative number), then the
// decimal digits: " 7", " 12", "-3".
std::string NumberText(int64_t value);

// Ticks of 250 ms as seconds with exactly two decimals, at least one digit
// before the point and no separators, then "s": "0.00s", "12.75s", "1000.00s".
std::string TimeText(int32_t ticks);
