// fontconv: converts the Japanese GNU Unifont (unifont_jp.hex) into the system font's glyph tables, a C++ source
// linked into the programs.
//   fontconv <unifont_jp.hex> <output.cpp>
// The output is written to a temporary file and renamed into place, so a failed run leaves no partial table.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cells.h"
#include "emit.h"
#include "hexfont.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "fontconv: " << message << "\n";
    return 1;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: fontconv <unifont_jp.hex> <output.cpp>");
    const std::string inputPath = argv[1];
    const std::string outputPath = argv[2];

    std::string text;
    if (!ReadFile(inputPath, text)) return Fail("cannot read " + inputPath + ": " + std::strerror(errno));
    fontconv::HexFont font;
    std::string error;
    if (!fontconv::ParseHex(text, font, error)) return Fail(inputPath + ": " + error);
    fontconv::CellTables tables;
    if (!fontconv::BuildCells(font, tables, error)) return Fail(inputPath + ": " + error);

    const std::string tempPath = outputPath + ".tmp";
    {
        std::ofstream out(tempPath, std::ios::binary | std::ios::trunc);
        if (!out) return Fail("cannot write " + tempPath + ": " + std::strerror(errno));
        fontconv::WriteTables(tables, BaseName(inputPath), out);
        out.close();
        if (!out) {
            std::remove(tempPath.c_str());
            return Fail("cannot write " + tempPath);
        }
    }
    if (std::rename(tempPath.c_str(), outputPath.c_str()) != 0) {
        const int saved = errno;
        std::remove(tempPath.c_str());
        return Fail("cannot rename " + tempPath + " to " + outputPath + ": " + std::strerror(saved));
    }
    return 0;
}
