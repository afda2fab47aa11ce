// A fresh folder for every test of the store, made both the working folder
// (the saved game) and the settings folder, on a fresh headless platform and
// an empty game state; and small helpers to put and take whole files there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/state.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "shell/start.h"
#include "temporary_folder.h"

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    headless::SetSettingsFolder(Folder());
    // A restore may end a solve, whose worker draws through the core's actions.
    shell::HandCoreActions();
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
  // The box that tells an error after a command, as the player reads it.
  static std::string ErrorBox(const std::string& error, const std::string& command) {
    return "MessageBoxOkCancel Untrapped Error #" + error + "\r\nhas occurred following " +
           "execution of " + command + "\r\n\r\nPress OK to continue, Cancel to terminate";
  }
  // How many message boxes were shown since the log was last cleared.
  static int Boxes() {
    int boxes = 0;
    for (const std::string& line : headless::Log()) boxes += line.rfind("MessageBox", 0) == 0;
    return boxes;
  }
  // As the player makes a file read-only: no one may write it.
  static void SetReadOnly(const std::string& path, bool readOnly) {
    namespace fs = std::filesystem;
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
  }

  TemporaryWorkingFolder folder_;
};
