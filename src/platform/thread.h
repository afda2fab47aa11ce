// Worker threads.
#pragma once

#include <cstddef>
#include <cstdint>

using ThreadBody = int32_t (*)(int32_t);

// Starts a detached thread running body(argument) with the given stack size;
// the platform prepares the thread for its own services first (COM on
// Windows). Returns false when no thread could be started. Caller: Solve.
bool ThreadStartDetached(ThreadBody body, int32_t argument, size_t stackBytes);
