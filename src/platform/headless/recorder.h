// State shared by the files of the headless platform.
#pragma once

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

}  // namespace headless
