// The environment as the platform reads it: a variable that is set but empty counts as unset, for every
// variable the platform takes (W16_*, DISPLAY, XDG_CONFIG_HOME, ...).
#pragma once

namespace w16::environment {

// The variable's value, or null when it is unset or empty.
const char* Variable(const char* name);

}  // namespace w16::environment
