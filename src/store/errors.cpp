// The program-wide error box: a failure the platform reports, named by its
// number and the procedure it followed, with the choice to go on or to stop.
#include "store/errors.h"

#include <string>

#include "platform/error_numbers.h"
#include "platform/window.h"

namespace {

constexpr int ProcedureNameWidth = 8;
constexpr int32_t CancelExitCode = 255;

const char* Description(int32_t number) {
  switch (number) {
    case ErrorOutOfMemory: return "Out of memory";
    case ErrorSubscriptOutOfRange: return "Subscript/Pointer out of range";
    case ErrorFileNotFound: return "File not found";
    case ErrorDiskFull: return "Disk full";
    case ErrorPermissionDenied: return "Permission denied";
    case ErrorPathFileAccess: return "Path/file access error";
    case ErrorPathNotFound: return "Path not found";
    default: return "Unexpected error";
  }
}

}  // namespace

void ReportError(int32_t number, const std::string& procedure) {
  std::string name = procedure.substr(0, ProcedureNameWidth);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  name.resize(ProcedureNameWidth, ' ');
  std::string text = "Untrapped Error #" + std::to_string(number) + " (" + Description(number) +
                     ")\r\nhas occurred following execution of " + name +
                     "\r\n\r\nPress OK to continue, Cancel to terminate";
  if (!MessageBoxOkCancel(text)) ProcessTerminate(CancelExitCode);
}
