/*
 * Works out where profile files lie and makes that place on disk. ProfilePath passes a name
 * containing a slash through unchanged and puts a bare one under SettingsDirectory, which asks the
 * environment afresh on each call and takes the first variable that answers. MakeDirectories is a
 * separate step, so working out a path creates nothing.
 */
#include "w16/kernel/settings_dir.h"

#include "w16/kernel/environment.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace w16 {

std::string SettingsDirectory() {
    using environment::Variable;
    if (const char* windir = Variable("W16_WINDIR")) return windir;
    if (const char* config = Variable("XDG_CONFIG_HOME")) return std::string(config) + "/w16";
    if (const char* home = Variable("HOME")) return std::string(home) + "/.config/w16";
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
        // Skips a prefix that ends in a slash, as a doubled one leaves: "a//b" makes "a", then
        // "a//b".
        if (!prefix.empty() && prefix.back() != '/') {
            struct stat st;
            if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
                if (error) *error = "cannot create " + prefix + ": " + std::strerror(errno);
                return false;
            }
            // EEXIST is also what a plain file gives, so only stat tells whether the path can go
            // on.
            if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                if (error) *error = prefix + " is not a directory";
                return false;
            }
        }
        if (end == std::string::npos) return true;
    }
}

}  // namespace w16
