// code_game CODE WIDTH HEIGHT: starts the puzzle of CODE as a program with a
// client area of WIDTH x HEIGHT does when it is given the code at start (the
// game's own start sequence, on the headless platform, with the settings of a
// first run and the clock off), saves it into the working folder as Save
// Game does and prints its code. The end-to-end tests compare the saved game
// a real program writes for a code with this one. code_game --new WIDTH
// HEIGHT starts a new game instead, from the time of day, and --daily DATE
// WIDTH HEIGHT the daily puzzle of DATE (YYYYMMDD); each prints its code.
// Exit code 2 when the code is refused.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "shell/events.h"
#include "shell/puzzles.h"

int main(int argc, char** argv) {
  headless::Reset();
  std::string daily;
  if (argc == 5 && std::string(argv[1]) == "--daily") {
    daily = argv[2];
    headless::SetLocalDate(std::atoi(argv[2]));
    --argc;
    ++argv;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: code_game CODE|--new|--daily DATE WIDTH HEIGHT\n");
    return 2;
  }
  const std::string code = daily.empty() ? argv[1] : "--new";
  headless::SetClientSize(std::atoi(argv[2]), std::atoi(argv[3]));
  headless::SetSettingsFolder("");
  headless::SetTimeOfDay(std::time(nullptr) % 86400);
  std::ofstream("vennix.ini", std::ios::binary) << "[All]\r\nShowTime=0\r\n";
  if (code != "--new") shell::SetStartCode(code);
  shell::DLGPROC(MainWindow, WM_INITDIALOG, 0, 0);
  if (code != "--new" && shell::CurrentPuzzleCode().empty()) return 2;
  if (!daily.empty()) shell::DLGPROC(MainWindow, WM_COMMAND, IDM_DAILY, 0);
  for (const std::string& line : headless::Log())
    if (line.rfind("MessageBoxOk ", 0) == 0) {
      std::fprintf(stderr, "%s\n", line.c_str());
      return 2;
    }
  shell::DLGPROC(MainWindow, WM_COMMAND, IDM_SAVEGAME, 0);
  std::printf("%s\n", shell::CurrentPuzzleCode().c_str());
  return 0;
}
