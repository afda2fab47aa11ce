// The automatic solve: a worker thread that moves the circles back to the
// solution while the board redraws.
#pragma once

#include <cstdint>

// The Solve command: stops the clock and starts a worker (QUICKLYS when
// QuickSolve is on, else SHOWANIM). Does nothing while a solve runs. A board
// whose lines are not those of the held solution (a restored game) first gets
// a crossing-free layout of its own as the solution; when its graph has none,
// Solve beeps, shows "No solution for this graph" once and changes nothing
// else (the clock keeps running).
void StartSolve();

// Ends a running solve: the worker stops at its next step without touching the
// board again, and its progress message is cleared. Call it before replacing
// the board. Callers: New Game, the difficulties, a successful Restore Game,
// the end of the program. Takes the game lock; returns as soon as the worker's
// current step (one move and drawing) is over.
void EndSolve();

// Waits until no solve worker runs any more. Caller: the program entry after
// the run, following EndSolve, so the process ends cleanly. Never call it
// while holding the game lock: the worker needs the lock to see its end.
void AwaitSolveEnd();

// True while a solve worker runs.
bool SolveRunning();

// Worker bodies: move one circle after another / all circles together. They
// run the solve that StartSolve prepared; started any other way they end at
// once.
int32_t SHOWANIM(int32_t argument);
int32_t QUICKLYS(int32_t argument);
