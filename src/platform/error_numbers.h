// The program's error numbers: what a failing file call answers with, and what
// the error box shows after "Untrapped Error #". 0 means success.
#pragma once

#include <cstdint>

enum UntrappedError : int32_t {
  ErrorOutOfMemory = 7,
  ErrorSubscriptOutOfRange = 9,
  ErrorFileNotFound = 53,
  ErrorDiskFull = 61,
  ErrorPermissionDenied = 70,
  ErrorPathFileAccess = 75,
  ErrorPathNotFound = 76,
};
