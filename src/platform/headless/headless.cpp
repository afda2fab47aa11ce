// The headless platform's log, scripted answers and reset.
#include <algorithm>

#include "platform/headless/recorder.h"

namespace headless {

// Keeps one Recorder, built on first use, whose log and scripted answers the whole headless
// platform shares. Platform calls add lines through Record, and tests read them back as a copy, so
// the lock is held only briefly. Reset puts the recorder and every separate part back to its
// starting state.
Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

void Record(const std::string& line) {
  Recorder& r = TheRecorder();
  std::lock_guard<std::mutex> guard(r.logLock);
  r.log.push_back(line);
}

std::vector<std::string> Log() {
  Recorder& r = TheRecorder();
  std::lock_guard<std::mutex> guard(r.logLock);
  return r.log;
}

void ClearLog() {
  Recorder& r = TheRecorder();
  std::lock_guard<std::mutex> guard(r.logLock);
  r.log.clear();
}

int CountLog(const std::string& line) {
  std::vector<std::string> lines = Log();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void ScriptOkCancel(bool ok) {
  Recorder& r = TheRecorder();
  std::lock_guard<std::mutex> guard(r.logLock);
  r.okCancelAnswers.push_back(ok);
}

void SetVoiceAvailable(bool available) { TheRecorder().voiceAvailable = available; }

void Reset() {
  // Joined before logLock is taken: a worker still running may need that lock in Record, and its
  // late lines must not land in the cleared log.
  JoinThreads();
  {
    Recorder& r = TheRecorder();
    std::lock_guard<std::mutex> guard(r.logLock);
    r.log.clear();
    r.okCancelAnswers.clear();
    r.voiceAvailable = true;
    r.voiceCreated = false;
  }
  ResetSurface();
  ResetWindow();
  ResetThreads();
  ResetTimer();
  ResetMenu();
  ResetFiles();
  SetSwitchDefaults(0, 0);
  ResetClipboard();
}

}  // namespace headless
