// State shared by the files of the headless platform.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace headless {

struct Recorder {
  std::mutex logLock;  // the log is written from worker threads too
  std::vector<std::string> log;
  std::deque<bool> okCancelAnswers;
  bool voiceAvailable = true;
  bool voiceCreated = false;
};

Recorder& TheRecorder();
void Record(const std::string& line);

// Resets of the separate parts, called by Reset().
void ResetSurface();
void ResetWindow();
void ResetThreads();  // joins the workers still running
void ResetTimer();
void ResetMenu();
void ResetFiles();
// Counts one end of the run (EndRunCount).
void NoteEndRun();
void ResetClipboard();

// The file failures a test has injected: the error number the next read or
// write answers instead of doing its work, or 0; and the settings folder.
int TakeFileReadFailure();
int TakeFileWriteFailure();
// Throws Cut when a change of the files is to be cut short.
void TakeFileChange();
std::string ChosenSettingsFolder();
// Notes how many bytes a read took.
void NoteFileRead(size_t bytes);

}  // namespace headless
