/*
 * Creates a uniquely named folder, resolves file names inside it, and deletes it at the end of the
 * object's life. W16_WINDIR belongs to the whole process, so only one folder made with
 * For::ThisProcess should live at a time: a second one replaces the value, and the first to go
 * unsets it.
 */
#include "settings_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace support {

namespace fs = std::filesystem;

SettingsFolder::SettingsFolder(For use) : forThisProcess_(use == For::ThisProcess) {
    std::string pattern = (fs::temp_directory_path() / "w16-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so afterwards `pattern` is the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a settings folder under " + pattern);
    path_ = pattern;
    if (forThisProcess_) setenv("W16_WINDIR", path_.c_str(), 1);
}

SettingsFolder::~SettingsFolder() {
    // Comes before the E2E_KEEP check, so the variable goes even when the folder stays.
    if (forThisProcess_) unsetenv("W16_WINDIR");
    if (getenv("E2E_KEEP")) return;
    // A test may have taken the folder's write permission away to make a write fail.
    std::error_code ignored;
    // Deleting entries needs write permission on the folder that holds them. Errors go to
    // `ignored`, since a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::optional<std::string> SettingsFolder::Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SettingsFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open too, which leaves the stream in its error state.
    if (!out) throw std::runtime_error("cannot write " + PathOf(name));
}

std::string SettingsFolder::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& n : names) joined += n + " ";
    return joined;
}

}  // namespace support
