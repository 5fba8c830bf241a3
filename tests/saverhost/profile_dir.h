// A settings directory of the test's own, so that the profile written by one test never meets another's.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ProfileDirectory {
public:
    ProfileDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "saverhost-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        setenv("W16_WINDIR", path_.c_str(), 1);
    }
    ~ProfileDirectory()
    {
        unsetenv("W16_WINDIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ProfileDirectory(const ProfileDirectory&) = delete;
    ProfileDirectory& operator=(const ProfileDirectory&) = delete;

    // The bytes of a profile file in the directory; empty when there is none.
    std::string Read(const char* name) const
    {
        std::ifstream in(path_ + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};
