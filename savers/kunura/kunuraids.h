// The numbers of KUNURA's configuration dialog's controls, which its resource script and its code both take
// from here. The dialog itself, its icon and its password button have the numbers the host asks for
// (hostids.h).
#pragma once

#define INTERVAL_FIELD 101
#define COUNT_FIELD 103
#define STEP_FIELD 104
#define PROTECT_BOX 108
