// A settings folder of a test's own: a fresh folder under the system's temporary folder, removed with what
// it holds when the test is done (left in place when E2E_KEEP is set, for looking at a failed run). For the
// platform in this process W16_WINDIR names it while it lives; for a program that a test starts, its path
// goes into the program's environment.
#pragma once

#include <optional>
#include <string>

namespace support {

class SettingsFolder {
public:
    enum class For {
        Programs,     // only the programs that the test starts with it
        ThisProcess,  // also this process: W16_WINDIR names the folder while it lives
    };
    explicit SettingsFolder(For use = For::Programs);
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

    // A file's bytes; nullopt when there is no such file.
    std::optional<std::string> Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    // The names in the folder, sorted, each followed by a blank: shows a file that should not be there.
    std::string Listing() const;

    // control.ini, where the savers keep their settings.
    std::optional<std::string> Profile() const { return Read("control.ini"); }
    void SetProfile(const std::string& bytes) const { Write("control.ini", bytes); }

private:
    std::string path_;
    bool forThisProcess_;
};

}  // namespace support
