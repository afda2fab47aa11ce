// A fresh folder for every test of the store, made both the working folder
// (the saved game) and the settings folder, on a fresh headless platform and
// an empty game state; and small helpers to put and take whole files there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/state.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "temporary_folder.h"

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    headless::SetSettingsFolder(Folder());
  }

  void TearDown() override { headless::Reset(); }

  // The test's folder as the program names folders: UTF-8, with a trailing
  // separator.
  std::string Folder() const { return folder_.Folder(); }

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

  TemporaryWorkingFolder folder_;
};
