// What a control.ini left by the programs may hold: only what the configuration dialogs and the
// change-password dialog can write. The storm and concurrency tests check every file a run leaves with it.
#pragma once

#include <string>
#include <vector>

namespace support {

// A UTF-8 text in code page 932, as the programs keep the profile's names and texts.
std::string ToCp932(const std::string& utf8);

// Each way in which `bytes` is not a control.ini that the dialogs could have written, one line each; none
// when it is. Its lines are whole (each ends with a line end), each section and each key is there at most
// once, and the values are the dialogs' own: TOVARA's and KUNURA's numbers as the decimal text of 16 bits,
// the figure count 3 to 20, the flags 0 or 1, the message at most 79 bytes of whole printable characters,
// the stored password at most 20 bytes that the encoding can give. Sections named in `otherSections` (the
// test's own, kept from the file it started with) are passed over.
std::vector<std::string> ControlIniProblems(const std::string& bytes,
                                            const std::vector<std::string>& otherSections = {});

}  // namespace support
