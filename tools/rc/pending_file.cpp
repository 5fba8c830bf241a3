/*
 * Writes to a temporary name beside the destination, marked with the process id, and renames it on
 * Commit.
 */
#include "pending_file.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace rc {

PendingFile::PendingFile(std::string path)
    : path_(std::move(path)), temp_(path_ + ".tmp" + std::to_string(static_cast<long>(getpid()))) {}

PendingFile::~PendingFile() {
    if (!committed_) std::remove(temp_.c_str());
}

bool PendingFile::Write(const std::string& bytes) {
    std::ofstream out(temp_, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing first lets fail() report errors of the final flush.
    out.close();
    return !out.fail();
}

bool PendingFile::Commit() {
    committed_ = std::rename(temp_.c_str(), path_.c_str()) == 0;
    return committed_;
}

}  // namespace rc
