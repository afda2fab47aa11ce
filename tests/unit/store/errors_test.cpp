// The error box: its text for each error number and procedure name, and what
// OK and Cancel do.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "store/errors.h"

namespace {

// The last two rows show the form of the name: it is put in capitals and brought to eight
// characters, so "GO" gets six blanks and "drawgamelong" is cut to "DRAWGAME".
TEST(ErrorBox, NamesTheErrorAndTheProcedure) {
  struct Case {
    int32_t number;
    std::string procedure;
    std::string first;  // the text up to the first line end
    std::string name;   // the procedure as shown
  };
  const Case cases[] = {
      {7, "SAVEGAME", "Untrapped Error #7 (Out of memory)", "SAVEGAME"},
      {9, "RESTOREG", "Untrapped Error #9 (Subscript/Pointer out of range)", "RESTOREG"},
      {53, "RESTOREG", "Untrapped Error #53 (File not found)", "RESTOREG"},
      {61, "SAVEGAME", "Untrapped Error #61 (Disk full)", "SAVEGAME"},
      {70, "SAVEGAME", "Untrapped Error #70 (Permission denied)", "SAVEGAME"},
      {75, "SAVEGAME", "Untrapped Error #75 (Path/file access error)", "SAVEGAME"},
      {76, "SAVEGAME", "Untrapped Error #76 (Path not found)", "SAVEGAME"},
      {76, "GO", "Untrapped Error #76 (Path not found)", "GO      "},
      {76, "drawgamelong", "Untrapped Error #76 (Path not found)", "DRAWGAME"},
  };
  for (const Case& c : cases) {
    // A fresh log for each case, because the whole log is compared below: one box and no other
    // entry.
    headless::Reset();
    ReportError(c.number, c.procedure);
    EXPECT_EQ(headless::Log(),
              std::vector<std::string>{"MessageBoxOkCancel " + c.first +
                                       "\r\nhas occurred following execution of " + c.name +
                                       "\r\n\r\nPress OK to continue, Cancel to terminate"});
  }
}

// The headless platform reports the end of the program as a Terminated exception, which lets the
// test go on and read the exit code.
TEST(ErrorBox, OkGoesOnAndCancelEndsWith255) {
  headless::Reset();
  headless::ScriptOkCancel(true);
  ReportError(61, "SAVEGAME");
  EXPECT_EQ(headless::CountLog("Terminate 255"), 0);
  headless::ScriptOkCancel(false);
  try {
    ReportError(61, "SAVEGAME");
    // Reached only if ReportError comes back after Cancel, which its callers must be able to rule
    // out.
    FAIL() << "returned after Cancel";
  } catch (const headless::Terminated& t) {
    EXPECT_EQ(t.exitCode, 255);
  }
  // Drops the scripted Cancel, so that it does not answer a box in a later test.
  headless::Reset();
}

}  // namespace
