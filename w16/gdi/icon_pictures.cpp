// The pictures of the system's icons, 32 x 32, one character a pixel: "." is transparent, the letters are
// colours (K black, W white, R red, Y yellow, B blue, N navy, S silver).
#include "w16/gdi/icon_pictures.h"

namespace w16::gdi {

namespace {

// IDI_APPLICATION: a window with its caption
// clang-format off
constexpr const char* kApplication[kIconSide] = {
    "................................",
    "................................",
    "................................",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    ".KNNNNNNNNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNSSSSNNNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNSSSSNNNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNSSSSNNNNNNNNNNNNNNNNNNNNNNNK.",
    ".KNNNNNNNNNNNNNNNNNNNNNNNNNNNNK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    "................................",
    "................................",
    "................................",
};

// IDI_HAND: the stop sign
constexpr const char* kHand[kIconSide] = {
    "................................",
    "............KKKKKKKK............",
    "...........KRRRRRRRRK...........",
    "..........KRRRRRRRRRRK..........",
    ".........KRRRRRRRRRRRRK.........",
    "........KRRRRRRRRRRRRRRK........",
    ".......KRRRRRRRRRRRRRRRRK.......",
    "......KRRRRRRRRRRRRRRRRRRK......",
    ".....KRRWWWRRRRRRRRRRWWWRRK.....",
    "....KRRRWWWWRRRRRRRRWWWWRRRK....",
    "...KRRRRWWWWWRRRRRRWWWWWRRRRK...",
    "..KRRRRRRWWWWWRRRRWWWWWRRRRRRK..",
    ".KRRRRRRRRWWWWWRRWWWWWRRRRRRRRK.",
    ".KRRRRRRRRRWWWWWWWWWWRRRRRRRRRK.",
    ".KRRRRRRRRRRWWWWWWWWRRRRRRRRRRK.",
    ".KRRRRRRRRRRRWWWWWWRRRRRRRRRRRK.",
    ".KRRRRRRRRRRRWWWWWWRRRRRRRRRRRK.",
    ".KRRRRRRRRRRWWWWWWWWRRRRRRRRRRK.",
    ".KRRRRRRRRRWWWWWWWWWWRRRRRRRRRK.",
    ".KRRRRRRRRWWWWWRRWWWWWRRRRRRRRK.",
    "..KRRRRRRWWWWWRRRRWWWWWRRRRRRK..",
    "...KRRRRWWWWWRRRRRRWWWWWRRRRK...",
    "....KRRRWWWWRRRRRRRRWWWWRRRK....",
    ".....KRRWWWRRRRRRRRRRWWWRRK.....",
    "......KRRRRRRRRRRRRRRRRRRK......",
    ".......KRRRRRRRRRRRRRRRRK.......",
    "........KRRRRRRRRRRRRRRK........",
    ".........KRRRRRRRRRRRRK.........",
    "..........KRRRRRRRRRRK..........",
    "...........KRRRRRRRRK...........",
    "............KKKKKKKK............",
    "................................",
};

// IDI_QUESTION: a question mark
constexpr const char* kQuestion[kIconSide] = {
    "................................",
    "...........KKKKKKKKKK...........",
    ".........KKWWWWWWWWWWKK.........",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".....KWWWWWWBBBBBBBBWWWWWWK.....",
    "....KWWWWWWWBBBBBBBBWWWWWWWK....",
    "...KWWWWWWBBBBWWWWBBBBWWWWWWK...",
    "...KWWWWWWBBBBWWWWBBBBWWWWWWK...",
    "..KWWWWWBBBBWWWWWWWWBBBBWWWWWK..",
    "..KWWWWWBBBBWWWWWWWWBBBBWWWWWK..",
    ".KWWWWWWWWWWWWWWWWWWBBBBWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWBBBBWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWBBBBWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWBBBBWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWBBBBWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWBBBBWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "...KWWWWWWWWWWBBBBWWWWWWWWWWK...",
    "...KWWWWWWWWWWBBBBWWWWWWWWWWK...",
    "....KWWWWWWWWWBBBBWWWWWWWWWK....",
    ".....KWWWWWWWWBBBBWWWWWWWWK.....",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".......KKWWWWWWWWWWWWWWKK.......",
    ".........KKWWWWWWWWWWKK.........",
    "...........KKKKKKKKKK...........",
    "................................",
};

// IDI_EXCLAMATION: the warning triangle
constexpr const char* kExclamation[kIconSide] = {
    "................................",
    "................................",
    "...............KK...............",
    "...............KK...............",
    "..............KYYK..............",
    "..............KYYK..............",
    ".............KYYYYK.............",
    ".............KYYYYK.............",
    "............KYYYYYYK............",
    "............KYYYYYYK............",
    "...........KYYYYYYYYK...........",
    "..........KYYYYYYYYYYK..........",
    "..........KYYYKKKKYYYK..........",
    ".........KYYYYKKKKYYYYK.........",
    ".........KYYYYKKKKYYYYK.........",
    "........KYYYYYKKKKYYYYYK........",
    "........KYYYYYKKKKYYYYYK........",
    ".......KYYYYYYKKKKYYYYYYK.......",
    ".......KYYYYYYKKKKYYYYYYK.......",
    "......KYYYYYYYKKKKYYYYYYYK......",
    "......KYYYYYYYKKKKYYYYYYYK......",
    ".....KYYYYYYYYYYYYYYYYYYYYK.....",
    ".....KYYYYYYYYYYYYYYYYYYYYK.....",
    "....KYYYYYYYYYKKKKYYYYYYYYYK....",
    "....KYYYYYYYYYKKKKYYYYYYYYYK....",
    "...KYYYYYYYYYYKKKKYYYYYYYYYYK...",
    "...KYYYYYYYYYYYYYYYYYYYYYYYYK...",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    "................................",
    "................................",
};

// IDI_ASTERISK: the information sign
constexpr const char* kAsterisk[kIconSide] = {
    "................................",
    "...........KKKKKKKKKK...........",
    ".........KKWWWWWWWWWWKK.........",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....",
    "....KWWWWWWWWWBBBBWWWWWWWWWK....",
    "...KWWWWWWWWWWBBBBWWWWWWWWWWK...",
    "...KWWWWWWWWWWBBBBWWWWWWWWWWK...",
    "..KWWWWWWWWWWWBBBBWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWBBBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWBBBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    "..KWWWWWWWWWWWBBBBWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWBBBBWWWWWWWWWWWK..",
    "...KWWWWWWWWWWBBBBWWWWWWWWWWK...",
    "...KWWWWWWWWBBBBBBBBWWWWWWWWK...",
    "....KWWWWWWWBBBBBBBBWWWWWWWK....",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".......KKWWWWWWWWWWWWWWKK.......",
    ".........KKWWWWWWWWWWKK.........",
    "...........KKKKKKKKKK...........",
    "................................",
};
// clang-format on

}  // namespace

// The index ties together three things: the picture here, the identifier that LoadIcon accepts and
// the fixed handle it answers, each being its own base plus this index. The SystemIcons
// constructor calls this with rising indices and stops at the first null, so the null is the end
// mark of the list and not an error. The result points at constant data that lives as long as the
// program, so the caller neither copies nor frees it.
const char* const* SystemIconPicture(int index) {
    // The order is the identifier order: kApplication is 32512, kHand 32513, kQuestion 32514,
    // kExclamation 32515 and kAsterisk 32516. Inserting or moving an entry would change which
    // picture an existing identifier and handle show, so a new picture belongs at the end. The
    // entries are plain pointers and carry no size. The reader takes kIconSide rows of kIconSide
    // characters on trust: a missing row would be a null pointer and a short row would be read
    // past its end, and neither is refused when the program is built.
    static constexpr const char* const* kPictures[] = {kApplication, kHand, kQuestion, kExclamation, kAsterisk};
    // The count comes from the array itself, five entries here, so 0 to 4 are valid and 5 is the
    // first null. Adding a picture needs no other change in this function. The cast keeps the
    // comparison signed, and the test for a negative index has to come as well, since such an
    // index would pass the upper bound.
    if (index < 0 || index >= static_cast<int>(sizeof kPictures / sizeof kPictures[0])) return nullptr;
    // Index 2 answers kQuestion, whose element [y][x] is the character for the pixel in column x
    // of row y, counted from the top left.
    return kPictures[index];
}

// The values are surface pixels, 0x00RRGGBB with red in bits 16 to 23, and are stored in the
// icon's image as they stand. A COLORREF holds red in its lowest byte, so its values cannot be
// pasted in here: red and blue would change places. The caller handles "." before it gets here,
// because transparency lives in the mask and no colour value can express it.
uint32_t PictureColour(char key) {
    switch (key) {
        // Black equals the value that the image starts with, so a black pixel and a transparent
        // one look the same in the image; only the mask, 0 here and white there, tells them apart.
        case 'K': return 0x000000;
        case 'W': return 0xFFFFFF;
        case 'R': return 0xFF0000;
        // Red and green at full strength with no blue make yellow.
        case 'Y': return 0xFFFF00;
        case 'B': return 0x0000FF;
        // Navy is blue at 0x80, about half of the 0xFF that "B" uses.
        case 'N': return 0x000080;
        // Equal parts of all three channels give a neutral grey, lighter than the middle at 0xC0
        // of 0xFF.
        case 'S': return 0xC0C0C0;
        // An unlisted character becomes black. As the caller leaves its mask at 0, it shows as a
        // solid black dot and not as a hole. Keys are case-sensitive, so "w" ends up here and
        // draws black where "W" draws white.
        default: return 0x000000;
    }
}

}  // namespace w16::gdi
