/*
 * Folds an empty getenv result into null, sparing callers a second test.
 */
#include "w16/kernel/environment.h"

#include <cstdlib>

namespace w16::environment {

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace w16::environment
