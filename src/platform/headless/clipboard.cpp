// The headless clipboard: one text the test sets and reads back, and the
// puzzle address as last set.
#include <mutex>

#include "platform/clipboard.h"
#include "platform/headless/recorder.h"

namespace headless {
namespace {

// One lock guards both fields. A text that is absent differs from one that is empty.
struct ClipboardRecord {
  std::mutex lock;
  std::optional<std::string> text;
  std::string address;
};

ClipboardRecord clipboard;

}  // namespace

void ResetClipboard() {
  std::lock_guard<std::mutex> guard(clipboard.lock);
  clipboard.text.reset();
  clipboard.address.clear();
}

// Sets the text without a log entry, unlike ClipboardSetText.
void SetClipboardText(std::optional<std::string> text) {
  std::lock_guard<std::mutex> guard(clipboard.lock);
  clipboard.text = std::move(text);
}

// The copy is made while the lock is held. The lock is not recursive, so a caller must not hold it
// already.
std::optional<std::string> ClipboardText() {
  std::lock_guard<std::mutex> guard(clipboard.lock);
  return clipboard.text;
}

std::string PuzzleAddress() {
  std::lock_guard<std::mutex> guard(clipboard.lock);
  return clipboard.address;
}

}  // namespace headless

void ClipboardSetText(const std::string& text) {
  {
    // The inner block ends the lock before Record is called, so logging never runs with the
    // clipboard held.
    std::lock_guard<std::mutex> guard(headless::clipboard.lock);
    headless::clipboard.text = text;
  }
  headless::Record("Clipboard " + text);
}

std::optional<std::string> ClipboardGetText() { return headless::ClipboardText(); }

void PuzzleAddressSet(const std::string& code) {
  std::lock_guard<std::mutex> guard(headless::clipboard.lock);
  headless::clipboard.address = code;
}
