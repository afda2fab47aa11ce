// Measures how long a program takes from its start to its finished first
// picture on the screen: starts the command, polls a square of the screen
// (where the program's window opens) and takes the time of the last change
// before the square has stayed the same for a settling time. Ends the
// program afterwards.
//
//   vennix_start_probe SIDE COMMAND [ARGUMENTS...]
//
// Prints the time in milliseconds; every change before it goes to the error
// output.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "screen_square.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SIDE COMMAND [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const int side = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  std::vector<char> last = GrabSquare(display, 0, 0, side);
  const Clock::time_point started = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  // A first picture is finished once nothing has changed for this long.
  constexpr auto settle = std::chrono::milliseconds(1500);
  Clock::time_point changed{};
  while (Clock::now() - started < std::chrono::seconds(20)) {
    std::vector<char> now = GrabSquare(display, 0, 0, side);
    const Clock::time_point at = Clock::now();
    if (now != last) {
      changed = at;
      std::fprintf(stderr, "changed at %.1f ms\n",
                   std::chrono::duration<double, std::milli>(at - started).count());
      last.swap(now);
    } else if (changed != Clock::time_point{} && at - changed > settle) {
      break;
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (changed == Clock::time_point{}) return 1;
  std::printf("%.1f\n", std::chrono::duration<double, std::milli>(changed - started).count());
  return 0;
}
