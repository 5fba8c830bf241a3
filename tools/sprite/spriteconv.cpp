/*
 * Runs one conversion from arguments to exit code: the picture is read, encoded completely in
 * memory, and only then written out. A SpriteError from any of these steps ends up in the one
 * handler in RunSpriteconv, which prints it and returns 1.
 */
#include "spriteconv.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "dib_writer.h"
#include "text_format.h"

namespace sprite {
namespace {

// Writes through a temporary file beside the target and renames it into place, so a failed run never
// leaves a half-written or emptied output.
void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The process id keeps simultaneous runs apart, and staying in the target's directory lets
    // rename replace the target in one step.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw SpriteError(path, 0, std::string("cannot write: ") + std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late write failure shows in the stream state before the
        // rename; the destructor would hide it.
        out.close();
        if (!out) {
            std::remove(tmp.c_str());
            throw SpriteError(path, 0, "cannot write: output incomplete");
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        // Saved first, because std::remove may overwrite errno.
        const int e = errno;
        std::remove(tmp.c_str());
        throw SpriteError(path, 0, std::string("cannot write: ") + std::strerror(e));
    }
}

}  // namespace

int RunSpriteconv(const std::vector<std::string>& args, std::ostream& err) {
    if (args.size() != 3 || (args[0] != "bmp" && args[0] != "ico")) {
        err << "usage: spriteconv bmp IN.txt OUT.bmp\n"
               "       spriteconv ico IN.txt OUT.ico\n";
        return 2;
    }
    try {
        const Picture pic = ReadPictureFile(args[1]);
        const auto bytes = args[0] == "bmp" ? EncodeBmp(pic) : EncodeIco(pic);
        WriteFileAtomically(args[2], bytes);
    } catch (const SpriteError& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace sprite
