// The automatic solve: a worker thread that moves the circles back to the
// solution while the board redraws.
#pragma once

#include <cstdint>

// The Solve command: stops the clock and starts a worker (QUICKLYS when
// QuickSolve is on, else SHOWANIM). Does nothing while a solve runs.
void StartSolve();

// Ends a running solve: the worker stops at its next step without touching the
// board again. Callers: New Game, the difficulties, Restore Game, the end of
// the program. Returns at once.
void EndSolve();

// Waits until no solve worker runs any more. Caller: the program entry after
// the run, following EndSolve, so the process ends cleanly.
void AwaitSolveEnd();

// True while a solve worker runs.
bool SolveRunning();

// Worker bodies: move one circle after another / all circles together.
int32_t SHOWANIM(int32_t argument);
int32_t QUICKLYS(int32_t argument);
