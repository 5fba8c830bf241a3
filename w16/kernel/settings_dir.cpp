/*
 * Works out the settings folder from the environment and makes it, with its parents, on request.
 * SettingsDirectory reads the variables afresh on each call and creates nothing. MakeDirectories
 * works from the outermost folder inwards and stops at the first that fails, leaving those already
 * made.
 */
#include "w16/kernel/settings_dir.h"

#include "w16/kernel/environment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace w16 {

namespace {

// The user's home folder as the password database has it; empty when it has none.
std::string HomeFromPasswordDatabase() {
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return "";
    // pw_dir points into buffer, so the text is copied into the returned string before buffer
    // goes.
    return found->pw_dir;
}

}  // namespace

std::string SettingsDirectory() {
    using environment::Variable;
    if (const char* windir = Variable("W16_WINDIR")) return windir;
    if (const char* config = Variable("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/w16";
    const char* home = Variable("HOME");
    const std::string folder = home ? home : HomeFromPasswordDatabase();
    return folder.empty() ? "" : folder + "/.config/w16";
}

bool IsBareProfileName(std::string_view fileName) { return fileName.find('/') == std::string_view::npos; }

bool MakeDirectories(const std::string& path, std::string* error) {
    // Each prefix that ends before a '/', then the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // "/a/b" gives "/a", then "/a/b"; at npos substr takes the whole path. A doubled or final
        // slash gives a prefix ending in '/', which is skipped.
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/') {
            struct stat st;
            if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
                if (error) *error = "cannot create " + prefix + ": " + std::strerror(errno);
                return false;
            }
            // EEXIST is also what mkdir reports for a plain file, so the type is checked here;
            // stat follows a link to a directory.
            if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                if (error) *error = prefix + " is not a directory";
                return false;
            }
        }
        if (end == std::string::npos) return true;
    }
}

}  // namespace w16
