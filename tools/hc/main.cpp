// w16hc: compiles the help file's UTF-8 source into the help file that the help engine reads.
//
//   w16hc -o OUT.hlp SOURCE.txt
//
// Exit code 0 on success; 1 when the source is faulty or cannot be read, after "FILE:LINE: what is wrong" on
// stderr, leaving the output neither created nor changed; 2 for wrong arguments.
#include <iostream>
#include <string>
#include <vector>

#include "error.h"
#include "file_source.h"
#include "help_source.h"
#include "pending_file.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "w16hc: " << problem << "\nusage: w16hc -o OUT.hlp SOURCE.txt\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-o") {
            if (i + 1 >= argc) return Usage("-o needs a value");
            output = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option " + a);
        } else {
            sources.push_back(a);
        }
    }
    if (sources.size() != 1) return Usage("expected one source file");
    if (output.empty()) return Usage("no output file (-o)");
    try {
        const auto source = rc::DiskFileSource().Read(sources[0]);
        if (!source) throw rc::RcError(sources[0], 0, "cannot read the file");
        std::string error;
        const auto bytes = w16::help::Write(hc::CompileSource(*source, sources[0]), &error);
        if (!bytes) throw rc::RcError(sources[0], 0, error);
        rc::PendingFile out(output);
        if (!out.Write(*bytes) || !out.Commit()) throw rc::RcError(output, 0, "cannot write the file");
    } catch (const rc::RcError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
