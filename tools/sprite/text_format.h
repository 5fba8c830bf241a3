// Reading pictures kept in their reviewable text form.
//
// The text form
// -------------
// A picture file is plain ASCII, read line by line. It has a head and a block of rows:
//
//     # TOVARA, walk phase 1: right foot forward
//     size 48 48
//     key . black          background
//     key # 0              outline
//     key W white          robe
//     key w 7              robe shading
//     key _ transparent    (icons only)
//     rows
//     ......##WWww##......
//     ...
//
// Head, in any order before `rows`:
//   - `# ...` lines and blank lines are comments.
//   - `size W H` declares the width and height in pixels (1 to 1024 each); exactly once.
//   - `key C COLOUR [words...]` maps the single character C to a colour. C is any printable ASCII character
//     other than space; each character is mapped at most once. COLOUR is a palette index 0..15, a palette
//     name (black maroon green olive navy purple teal silver grey red lime yellow blue fuchsia aqua white,
//     also gray, magenta, cyan), or `transparent`. Words after COLOUR describe what the colour is for.
//   - `rows` ends the head.
// Rows: the next H lines are the picture, top row first, one character per pixel, each exactly W
// characters (trailing spaces and a CR are ignored). Every character must be a key. Inside the rows
// nothing is a comment, so `#` may be a key. After the last row only blank lines may follow, so a
// stray extra row is always reported.
//
// Every fault is reported as a SpriteError naming the file and line.
#pragma once

#include <istream>
#include <string>

#include "picture.h"

namespace sprite {

// Parses the text form from `in`; `file` names the source in error messages.
Picture ParsePicture(std::istream& in, const std::string& file);

// Opens and parses `path`.
Picture ReadPictureFile(const std::string& path);

}  // namespace sprite
