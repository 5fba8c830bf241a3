// The system's quoted texts for a compiler that has no choice of execution character set: a C++ source whose
// narrow string and character literals are written in UTF-8 becomes one in which every byte of them above
// ASCII stands as an octal escape of its code page 932 form, the bytes GCC's -fexec-charset=CP932 puts in
// the program. Everything else (comments, code, wide and UTF-8 literals, the line breaks) stays as it was, so
// that the compiler's messages point at the same lines.
#pragma once

#include <string>
#include <string_view>

namespace literals {

// The rewritten source. Throws rc::RcError at the line of a text that code page 932 cannot hold, of a raw
// literal that holds non-ASCII text (it can take no escape), or of a literal left open.
std::string Rewrite(std::string_view source, const std::string& fileName);

}  // namespace literals
