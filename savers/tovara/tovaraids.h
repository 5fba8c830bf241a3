// The numbers of TOVARA's configuration dialog's controls, which its resource script and its code both take
// from here. The dialog itself, its icon and its password button have the numbers the host asks for
// (hostids.h).
#pragma once

#define INTERVAL_FIELD 101
#define STEP_FIELD 104
#define PROTECT_BOX 108
#define MESSAGE_BOX 1000
#define MESSAGE_FIELD 1001
