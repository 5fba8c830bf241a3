// An output file written beside its destination first and renamed into place, so that an interrupted or failed
// build never leaves half a file and a failed run keeps the output of the last good one.
#pragma once

#include <string>

namespace rc {

class PendingFile {
public:
    explicit PendingFile(std::string path);
    // The temporary file goes unless Commit renamed it.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool Write(const std::string& bytes);
    bool Commit();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string temp_;
    bool committed_ = false;
};

}  // namespace rc
