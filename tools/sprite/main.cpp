// spriteconv: turns a picture kept as text (one character per pixel, a key mapping characters to the
// 16 palette colours; the format is described in text_format.h and README.md) into the 4-bit .bmp or
// .ico file the resource compiler embeds.
//
//   spriteconv bmp IN.txt OUT.bmp     opaque 16-colour bitmap, any size
//   spriteconv ico IN.txt OUT.ico     32x32 16-colour icon; the `transparent` key becomes the mask
//
// Faults are reported as FILE:LINE: message on stderr with exit code 1; no output is written then.
#include <iostream>
#include <string>
#include <vector>

#include "spriteconv.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return sprite::RunSpriteconv(args, std::cerr);
}
