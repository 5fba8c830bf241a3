/*
 * Reads whole files as bytes, from disk or from a map in memory, and finds a named file by trying
 * directories in order. A file that cannot be had is an empty optional, not an exception, which
 * lets SearchFile move on to its next candidate.
 */
#include "file_source.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace rc {

std::optional<std::string> DiskFileSource::Read(const std::string& path) {
    std::error_code ec;
    // With `ec` a failed lookup gives false instead of throwing; directories are turned away here
    // too.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> MemoryFileSource::Read(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

namespace {

std::string Join(const std::filesystem::path& dir, const std::string& name) {
    // Normalises by text alone, without asking the disk: "res/sub" and "../a.bmp" give
    // "res/a.bmp".
    return (dir / name).lexically_normal().generic_string();
}

}  // namespace

std::optional<FoundFile> SearchFile(FileSource& files, const std::string& name, const std::string& namingFile,
                                    const std::vector<std::string>& includeDirs) {
    const std::filesystem::path asGiven(name);
    if (asGiven.is_absolute()) {
        auto bytes = files.Read(name);
        if (!bytes) return std::nullopt;
        return FoundFile{name, std::move(*bytes)};
    }
    std::vector<std::string> candidates;
    // The directory of the naming file comes before the include directories, so a file beside it
    // wins over one of the same name elsewhere.
    candidates.push_back(Join(std::filesystem::path(namingFile).parent_path(), name));
    for (const auto& dir : includeDirs) candidates.push_back(Join(dir, name));
    for (const auto& path : candidates) {
        auto bytes = files.Read(path);
        if (bytes) return FoundFile{path, std::move(*bytes)};
    }
    return std::nullopt;
}

}  // namespace rc
