// control.ini for a protected saver: the saver's protection flag on and, when asked, a password stored as
// every saver stores it. The bytes are code page 932, as the platform keeps the file, section and key names
// included.
#pragma once

#include <string>

namespace support {

// The password that ProtectedProfile stores, as a user types it; any letter case matches. And its stored form,
// "PASSWORD" upper-cased and scrambled as every saver on the host stores it.
inline constexpr char kStoredPassword[] = "password";
inline constexpr char kStoredPasswordEncoded[] = "\xC2\x41\x59\x58\x53\x4F\x52\xD1";

// control.ini with the protection flag of `section` on and kStoredPassword stored, or with no password.
inline std::string ProtectedProfile(const std::string& section, bool withPassword = true) {
    std::string profile = "[" + section + "]\r\nPWProtected=1\r\n";
    if (withPassword) {
        // [スクリーン セーバー] パスワード=
        profile +=
            "[\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x20\x83\x5A\x81\x5B\x83\x6F\x81\x5B]\r\n"
            "\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68=" +
            std::string(kStoredPasswordEncoded) + "\r\n";
    }
    return profile;
}

}  // namespace support
