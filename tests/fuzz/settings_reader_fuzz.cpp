// Fuzzing the settings reader: arbitrary bytes as a settings file, which must
// come back as it was when nothing in it changes; every key read through
// the number reader, then every key changed and the file written and read
// again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/number_reader.h"
#include "store/profile_file.h"

namespace {

const char* const Keys[] = {
    "Left",        "Top",          "Width",        "Height",        "R",         "CircleCount",
    "LineCount",   "ShowCNumbers", "ShowLNumbers", "ShowCrossList", "ShowPause", "ShowStats",
    "HideCircles", "SmallFont",    "ShowTime",     "MaxLoopCount",  "AutoSave",  "Celebrate",
    "RecordEasy",  "RecordMedium", "RecordHard",   "QuickSolve"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(data, data + size);
  ProfileText file = ProfileParse(bytes);
  // 8-bit text comes back as it was; UTF-16 text once written (a lone
  // surrogate replaced, a last odd byte gone) stays as it is.
  Bytes written = ProfileBytes(file);
  if (file.utf16 ? ProfileBytes(ProfileParse(written)) != written : written != bytes) std::abort();

  int32_t n = 0;
  for (const char* key : Keys) {
    std::string value = ProfileGet(file, "All", key).value_or("0");
    ReadNumber(std::string_view(value).substr(0, 259));
    ProfileSet(file, "All", key, " " + std::to_string(n++));
  }
  ProfileText again = ProfileParse(ProfileBytes(file));
  n = 0;
  for (const char* key : Keys) {
    std::optional<std::string> value = ProfileGet(again, "All", key);
    if (!value || ReadNumber(*value) != n++) std::abort();
  }
  return 0;
}
