// Fuzzing the number reader with arbitrary value texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/number_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int32_t value = ReadNumber(text);
  // No number goes on past a character that fits none of its forms.
  if (ReadNumber(text + "x") != value) std::abort();
  // A plain whole number of a few digits reads as itself.
  if (!text.empty() && text.size() <= 9 &&
      text.find_first_not_of("0123456789") == std::string::npos && value != std::stol(text))
    std::abort();
  return 0;
}
