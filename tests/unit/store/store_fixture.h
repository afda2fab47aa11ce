// A fresh folder for every test of the store, made both the working folder
// (the saved game) and the settings folder, on a fresh headless platform and
// an empty game state; and small helpers to put and take whole files there.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/state.h"
#include "platform/files.h"
#include "platform/headless/headless.h"

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    headless::Reset();
    ResetGameState();
    // Unique across processes too: the builds' tests may run at the same time
    // over the same temporary folder.
    static uint64_t serial = 0;
    uint64_t tag =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) +
        serial++;
    // A folder that exists already belongs to another test.
    do {
      folder_ = fs::temp_directory_path() / ("vennix-store-" + std::to_string(tag++));
    } while (!fs::create_directory(folder_));
    previous_ = fs::current_path();
    fs::current_path(folder_);
    headless::SetSettingsFolder(Folder());
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    headless::Reset();
  }

  // The test's folder as the program names folders: UTF-8, with a trailing
  // separator.
  std::string Folder() const {
    std::u8string u = folder_.u8string();
    return std::string(u.begin(), u.end()) +
           static_cast<char>(std::filesystem::path::preferred_separator);
  }

  static Bytes ReadBytes(const std::string& path) {
    Bytes bytes;
    EXPECT_EQ(FileReadAll(path, bytes), 0) << path;
    return bytes;
  }
  static std::string ReadText(const std::string& path) {
    Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
  static void WriteBytes(const std::string& path, const Bytes& bytes) {
    ASSERT_EQ(FileWriteAll(path, bytes), 0) << path;
  }
  static void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, Bytes(text.begin(), text.end()));
  }

  std::filesystem::path folder_;
  std::filesystem::path previous_;
};
