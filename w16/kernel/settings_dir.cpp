#include "w16/kernel/settings_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace w16 {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string SettingsDirectory() {
    if (std::string windir = Environment("W16_WINDIR"); !windir.empty()) return windir;
    if (std::string config = Environment("XDG_CONFIG_HOME"); !config.empty()) return config + "/w16";
    if (std::string home = Environment("HOME"); !home.empty()) return home + "/.config/w16";
    return ".config/w16";
}

bool IsBareProfileName(std::string_view fileName) { return fileName.find('/') == std::string_view::npos; }

std::string ProfilePath(std::string_view fileName) {
    if (!IsBareProfileName(fileName)) return std::string(fileName);
    return SettingsDirectory() + "/" + std::string(fileName);
}

bool MakeDirectories(const std::string& path, std::string* error) {
    // Each prefix that ends before a '/', then the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/') {
            struct stat st;
            if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
                if (error) *error = "cannot create " + prefix + ": " + std::strerror(errno);
                return false;
            }
            if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                if (error) *error = prefix + " is not a directory";
                return false;
            }
        }
        if (end == std::string::npos) return true;
    }
}

}  // namespace w16
