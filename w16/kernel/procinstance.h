// What the platform knows of the callable instances that MakeProcInstance hands out, for leak checks.
#pragma once

#include <cstddef>

#include <w16/w16.h>

namespace w16 {

// The number of instances made and not yet freed (an instance made twice counts twice).
size_t LiveProcInstanceCount();

// Whether `procedure` has an instance that was made and not yet freed.
bool IsLiveProcInstance(FARPROC procedure);

}  // namespace w16
