// A fresh folder of one test's own, made the working folder for as long as the
// object lives and then removed with everything in it.
//
// Tests of several processes run at the same time over one temporary folder
// (ctest runs the test programs in parallel, and so do the builds of every
// preset), so the name is random and the folder counts as the test's only when
// this object has created it; a name that exists already is tried again with
// another, as mkdtemp does.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

class TemporaryWorkingFolder {
 public:
  TemporaryWorkingFolder() : previous_(std::filesystem::current_path()) {
    namespace fs = std::filesystem;
    // The clock is mixed in because some random devices repeat themselves
    // from one process to the next.
    std::random_device device;
    std::mt19937_64 random(
        (static_cast<uint64_t>(device()) << 32) ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
      if (attempt == 1000) throw std::runtime_error("no fresh temporary folder");
      folder_ = base / ("vennix-test-" + std::to_string(random()));
      if (fs::create_directory(folder_)) break;
    }
    fs::current_path(folder_);
  }

  ~TemporaryWorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  TemporaryWorkingFolder(const TemporaryWorkingFolder&) = delete;
  TemporaryWorkingFolder& operator=(const TemporaryWorkingFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }

  // The folder as the program names folders: UTF-8, with a trailing separator.
  std::string Folder() const {
    std::u8string u = folder_.u8string();
    return std::string(u.begin(), u.end()) +
           static_cast<char>(std::filesystem::path::preferred_separator);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};
