#include "w16/help/help_finder.h"

#include <filesystem>
#include <system_error>

#include "w16/kernel/settings_dir.h"

// Set by the build (w16/CMakeLists.txt): where the installation puts the help files, relative to the
// programs' folder unless absolute; the build tree; and the build's own help folder inside it.
#ifndef W16_INSTALLED_HELP_DIR
#error "the build sets W16_INSTALLED_HELP_DIR"
#endif

namespace w16::help {

namespace fs = std::filesystem;

namespace {

// Whether `path` lies inside the folder `tree`; both absolute, compared as the system resolves them.
bool Inside(const fs::path& path, const fs::path& tree) {
    std::error_code error;
    const fs::path a = fs::weakly_canonical(path, error);
    if (error) return false;
    const fs::path b = fs::weakly_canonical(tree, error);
    if (error || b.empty()) return false;
    const auto [end, at] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end() && at != a.end();
}

}  // namespace

bool IsBareHelpName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name != ".";
}

std::vector<std::string> HelpFolders(const std::string& programPath) {
    std::vector<std::string> folders;
    if (std::string settings = SettingsDirectory(); !settings.empty()) folders.push_back(std::move(settings));
    const fs::path program(programPath);
    if (program.is_absolute()) {
        const fs::path installed(W16_INSTALLED_HELP_DIR);
        folders.push_back(
            (installed.is_absolute() ? installed : program.parent_path() / installed).lexically_normal().string());
#if defined(W16_BUILD_TREE) && defined(W16_BUILD_HELP_DIR)
        if (Inside(program, W16_BUILD_TREE)) folders.push_back(W16_BUILD_HELP_DIR);
#endif
    }
    return folders;
}

std::optional<std::string> FindHelpFile(std::string_view name, const std::vector<std::string>& folders) {
    if (!IsBareHelpName(name)) return std::nullopt;
    for (const std::string& folder : folders) {
        const fs::path path = fs::path(folder) / name;
        std::error_code error;
        if (fs::is_regular_file(path, error)) return path.string();
    }
    return std::nullopt;
}

std::string ProgramPath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

}  // namespace w16::help
