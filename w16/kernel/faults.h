// Fault injection for tests: W16_FAIL names platform operations that should fail, so that the savers' and the
// platform's failure paths can be run without breaking a real file or resource.
//
//   W16_FAIL=LoadBitmap:TOVARA3_DIB,MakeProcInstance
//
// is a comma-separated list of "Operation" (every call of that operation fails) or "Operation:Argument" (only
// calls with that argument fail; the argument is compared without regard to ASCII letter case). The variable
// is read once, at the first question.
#pragma once

#include <string_view>

namespace w16::faults {

// Whether this call of `operation` (with `argument`, when the operation has one) is to fail.
bool ShouldFail(std::string_view operation, std::string_view argument = {});

// Replaces the list, in the W16_FAIL form, for unit tests; an empty text makes nothing fail.
void SetForTesting(std::string_view failures);

}  // namespace w16::faults
