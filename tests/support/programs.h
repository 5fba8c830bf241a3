// The two real programs as the tests that run them know them: each program in this build (W16_TOVARA and
// W16_KUNURA, which w16_test_programs() in tests/CMakeLists.txt gives a test), its profile section, and its
// texts in UTF-8, as the window dumps and the scripts write them (u8"", so that a test compiled for code page
// 932 reads them alike).
#pragma once

#include <string_view>

namespace support {

struct Program {
    const char* name;            // the program's file name
    const char* path;            // the program in this build
    const char* section;         // the saver's profile section
    std::u8string_view title;    // saverTitle: the caption of its password boxes and of its F1 box
    std::u8string_view caption;  // its configuration dialog's caption
};
inline const Program kTovara = {"tovara", W16_TOVARA, "ScreenSaver.Tovara", u8"祓いたまえ清めたまえ",
                                u8"トヴァラの設定"};
inline const Program kKunura = {"kunura", W16_KUNURA, "ScreenSaver.Kunura", u8"クヌラ", u8"クヌラの設定"};
inline const Program kPrograms[] = {kTovara, kKunura};

}  // namespace support
