// The preprocessor subset of resource scripts: #include, #define, #undef, #if/#ifdef/#ifndef/#elif/#else/
// #endif and #pragma (ignored). An included C header (.h) gives only its numeric object-like #defines, so a
// script can include the platform header for its style constants; everything else in a header is skipped.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file_source.h"
#include "token.h"

namespace rc {

class Preprocessor {
public:
    Preprocessor(FileSource& files, std::vector<std::string> includeDirs);

    // The script's tokens with every macro expanded. `path` is read through the file source.
    std::vector<Token> Run(const std::string& path);

    // Every file read so far, the script first, in the order first read.
    const std::vector<std::string>& Files() const { return files_read_; }

private:
    struct Conditional {
        bool parentActive;
        bool active;
        bool taken;  // some branch of this #if was taken already
        bool sawElse;
        int line;
    };

    void ProcessFile(const std::string& path, const std::string& text, bool header, int depth, std::vector<Token>& out);
    void Directive(const std::string& line, const Location& where, bool header, int depth,
                   std::vector<Conditional>& conditions, std::vector<Token>& out);
    void Include(const std::string& rest, const Location& where, int depth, std::vector<Token>& out);
    void Define(const std::string& rest, const Location& where, bool header);
    bool Condition(const std::string& rest, const Location& where, bool header);
    void Expand(const std::vector<Token>& in, const Location* useSite, std::set<std::string>& active,
                std::vector<Token>& out) const;

    FileSource& files_;
    std::vector<std::string> include_dirs_;
    std::vector<std::string> files_read_;
    std::map<std::string, std::vector<Token>> macros_;
};

}  // namespace rc
