// How the compiler reaches the files a script names: through a source that answers a path with the file's
// bytes, so that the parser runs on files in memory as well as on disk.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rc {

class FileSource {
public:
    virtual ~FileSource() = default;
    // The file's bytes, or nothing when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) = 0;
};

class DiskFileSource : public FileSource {
public:
    std::optional<std::string> Read(const std::string& path) override;
};

class MemoryFileSource : public FileSource {
public:
    void Add(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
    std::optional<std::string> Read(const std::string& path) override;

private:
    std::map<std::string, std::string> files_;
};

struct FoundFile {
    std::string path;
    std::string bytes;
};

// Looks for `name` first in the directory of the file that names it, then in each include directory in
// order. An absolute name is only looked for as it is.
std::optional<FoundFile> SearchFile(FileSource& files, const std::string& name, const std::string& namingFile,
                                    const std::vector<std::string>& includeDirs);

}  // namespace rc
