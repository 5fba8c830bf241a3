// w16lit: a source of the system's own code, with its quoted texts as code page 932 escapes (literals.h), for
// a compiler that cannot be told to write them in that code page (clang, and so emscripten).
//
//   w16lit SOURCE.cpp OUT.cpp
//
// The output starts with a #line that names the source, so that the compiler's messages name the file as it
// stands. Exit code 0 on success; 1 after "FILE:LINE: what is wrong" on stderr, leaving the output neither
// created nor changed; 2 for wrong arguments.
#include <iostream>
#include <string>

#include "error.h"
#include "file_source.h"
#include "literals.h"
#include "pending_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: w16lit SOURCE.cpp OUT.cpp\n";
        return 2;
    }
    const std::string source = argv[1];
    try {
        const auto bytes = rc::DiskFileSource().Read(source);
        if (!bytes) throw rc::RcError(source, 0, "cannot read the file");
        rc::PendingFile out(argv[2]);
        if (!out.Write("#line 1 \"" + source + "\"\n" + literals::Rewrite(*bytes, source)) || !out.Commit())
            throw rc::RcError(argv[2], 0, "cannot write the file");
    } catch (const rc::RcError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
