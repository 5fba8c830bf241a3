// The w16rc program on files: exit codes, the generated source and depfile, and that a faulty input leaves
// no output behind.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>

#include "png_writer.h"
#include "rc_test_support.h"
#include "tool_folder.h"
#include "w16/formats/dib.h"

namespace fs = std::filesystem;

namespace {

using toolsupport::ReadFile;
using toolsupport::WriteFile;

// Gives each test a folder with the script and module definition in src, a header in src/inc and
// the pictures in gen. The script names its files without a folder, so a run finds them only
// through the two -I options. Tests overwrite single files to introduce one fault at a time.
class RcTool : public toolsupport::ToolFolder {
protected:
    void SetUp() override {
        ToolFolder::SetUp();
        WriteFile(dir_ / "src/app.rc",
                  "#include \"ids.h\"\n"
                  "STRINGTABLE BEGIN IDS_NAME, \"スクリーン セーバー\" END\n"
                  "FRAME1_DIB BITMAP \"frame1.bmp\"\n"
                  "IDI_APP ICON \"app.ico\"\n");
        WriteFile(dir_ / "src/inc/ids.h", "#define IDS_NAME 1002\n#define IDI_APP 100\n");
        WriteFile(dir_ / "src/app.def", "NAME APP\nDESCRIPTION 'SCRNSAVE : トヴァラ'\nEXPORTS\n  PROC @1\n");
        WriteFile(dir_ / "gen/frame1.bmp", rctest::MakeBmp(48, 48, 4));
        WriteFile(dir_ / "gen/app.ico", rctest::MakeIco(32));
    }
    int Run(const std::string& arguments) { return ToolFolder::Run(W16RC_PATH, arguments); }

    // Covers both spellings of the option, "-I dir" and "-Idir". The paths are relative, and error
    // messages are expected to repeat them as given here.
    static constexpr const char* kArguments =
        "-I src/inc -Igen --depfile out/app.d -o out/app.cpp src/app.rc src/app.def";
};

TEST_F(RcTool, GoodInputGivesTheSourceAndADepfileOfEveryFileRead) {
    fs::create_directories(dir_ / "out");
    ASSERT_EQ(Run(kArguments), 0) << errors_;
    EXPECT_EQ(errors_, "");
    const std::string cpp = ReadFile(dir_ / "out/app.cpp");
    // The text is nine two-byte Shift-JIS characters and one space, 19 bytes with no length byte
    // or terminator counted.
    EXPECT_NE(cpp.find("{6, 1002, nullptr, kData0, 19}"), std::string::npos) << cpp;
    // The size leaves out the 14-byte file header: 40 for the info header, 64 for 16 colours and
    // 48 rows of 24 bytes make 1256.
    EXPECT_NE(cpp.find("{2, 0, \"FRAME1_DIB\", kData1, 1256}"), std::string::npos);
    // The size leaves out the 22 directory bytes: 40 + 64 + 512 colour bytes + 128 mask bytes make
    // 744.
    EXPECT_NE(cpp.find("{3, 100, nullptr, kData2, 744}"), std::string::npos);
    // The Japanese part is expected as Shift-JIS in octal escapes, with the printable second byte
    // 0x67 left as the letter g.
    EXPECT_NE(cpp.find("\"SCRNSAVE : \\203g\\203\\224\\203\\100\\203\\211\""), std::string::npos);

    const std::string depfile = ReadFile(dir_ / "out/app.d");
    EXPECT_EQ(depfile.rfind("out/app.cpp:", 0), 0u) << depfile;
    // The dependencies are looked up as absolute paths, although the arguments were relative.
    for (const char* file : {"src/app.rc", "src/inc/ids.h", "gen/frame1.bmp", "gen/app.ico", "src/app.def"})
        EXPECT_NE(depfile.find((fs::canonical(dir_) / file).string()), std::string::npos) << file << "\n" << depfile;
    // Comparing the whole listing also catches a leftover temporary file.
    EXPECT_EQ(FilesIn(dir_ / "out"), (std::vector<std::string>{"app.cpp", "app.d"}));

    // The same input again gives the same bytes.
    ASSERT_EQ(Run(kArguments), 0) << errors_;
    EXPECT_EQ(ReadFile(dir_ / "out/app.cpp"), cpp);
}

TEST_F(RcTool, AFaultyInputLeavesNoOutput) {
    fs::create_directories(dir_ / "out");
    std::string bmp = rctest::MakeBmp(48, 48, 4);
    // Planes sits at offset 26: 14 bytes of file header, then the size, width and height fields of
    // 4 bytes each.
    rctest::Poke16(bmp, 26, 2);
    WriteFile(dir_ / "gen/frame1.bmp", bmp);
    EXPECT_EQ(Run(kArguments), 1);
    EXPECT_EQ(errors_, "src/app.rc:3: bad bitmap file 'frame1.bmp': planes is 2, must be 1\n");
    EXPECT_TRUE(FilesIn(dir_ / "out").empty());

    // The bitmap has to be good again, or its error would still be the one reported instead of the
    // export's.
    WriteFile(dir_ / "gen/frame1.bmp", rctest::MakeBmp(48, 48, 4));
    WriteFile(dir_ / "src/app.def", "NAME APP\nEXPORTS\n  PROC\n");
    EXPECT_EQ(Run(kArguments), 1);
    EXPECT_EQ(errors_, "src/app.def:3: export PROC has no @ordinal\n");
    EXPECT_TRUE(FilesIn(dir_ / "out").empty());
}

TEST_F(RcTool, AFaultyInputKeepsTheOutputOfTheLastGoodBuild) {
    fs::create_directories(dir_ / "out");
    ASSERT_EQ(Run(kArguments), 0) << errors_;
    const std::string cpp = ReadFile(dir_ / "out/app.cpp");
    const std::string depfile = ReadFile(dir_ / "out/app.d");
    WriteFile(dir_ / "src/inc/ids.h", "#define IDI_APP 100\n");  // IDS_NAME is gone
    EXPECT_EQ(Run(kArguments), 1);
    EXPECT_EQ(errors_, "src/app.rc:2: 'IDS_NAME' is not a defined number\n");
    // The contents are compared as well as the names, since a truncated or rewritten file would
    // still be listed.
    EXPECT_EQ(ReadFile(dir_ / "out/app.cpp"), cpp);
    EXPECT_EQ(ReadFile(dir_ / "out/app.d"), depfile);
    EXPECT_EQ(FilesIn(dir_ / "out"), (std::vector<std::string>{"app.cpp", "app.d"}));
}

TEST_F(RcTool, WrongArgumentsShowTheUsage) {
    // Exit code 2 stands for a command line that cannot be used, such as a missing file, an
    // unknown option or -o without a value. Code 1 is for well-formed arguments whose input fails,
    // as in the run after the loop.
    for (const char* arguments :
         {"", "src/app.rc src/app.def", "-o out.cpp src/app.rc", "-x -o o.cpp a.rc a.def", "-o"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_NE(errors_.find("usage: w16rc"), std::string::npos);
    }
    EXPECT_EQ(Run("-o out.cpp missing.rc src/app.def"), 1);
    EXPECT_EQ(errors_, "missing.rc:0: cannot read the file\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
}

// A PNG as w16rc writes it, read back: its size and its pixels (8-bit RGBA, unfiltered rows).
struct Png {
    uint32_t width = 0, height = 0;
    std::vector<rc::Rgba> pixels;
    const rc::Rgba& At(uint32_t x, uint32_t y) const { return pixels[y * width + x]; }
};

// PNG numbers are big-endian, unlike the BMP and ICO fields. Each char goes through uint8_t first,
// because a negative char would otherwise sign-extend and set the higher bits.
uint32_t Get32(const std::string& b, size_t at) {
    return uint32_t{static_cast<uint8_t>(b[at])} << 24 | uint32_t{static_cast<uint8_t>(b[at + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(b[at + 2])} << 8 | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

// Walks the chunks in order, checking each checksum, then unpacks the rows into pixels. IHDR has
// to come before IDAT, since the size of the unpacked buffer is taken from it. The checks are
// non-fatal, so a bad file can report several failures and still return a Png.
Png ReadPng(const std::string& b) {
    Png png;
    EXPECT_EQ(b.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string rows;
    std::vector<std::string> types;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each.
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t length = Get32(b, at);
        const std::string type = b.substr(at + 4, 4), data = b.substr(at + 8, length);
        // The checksum covers the type and the data but not the length.
        const std::string body = b.substr(at + 4, 4 + length);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        EXPECT_EQ(Get32(b, at + 8 + length), crc) << type;
        types.push_back(type);
        if (type == "IHDR") {
            png.width = Get32(data, 0);
            png.height = Get32(data, 4);
            // 8 bits per channel, colour type 6 (RGBA), then default compression and filter
            // methods and no interlacing. The explicit length keeps the zero bytes in the string.
            EXPECT_EQ(data.substr(8), std::string("\x08\x06\x00\x00\x00", 5));
        }
        if (type == "IDAT") {
            // Each row is one filter byte followed by 4 bytes per pixel, so a 32-pixel row takes
            // 129 bytes.
            std::string out(static_cast<size_t>(png.height) * (1 + 4 * png.width), '\0');
            uLongf size = out.size();
            const auto* compressed = reinterpret_cast<const Bytef*>(data.data());
            EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, compressed, data.size()), Z_OK);
            EXPECT_EQ(size, out.size());
            rows = out;
        }
        at += 12 + length;
    }
    // Requires exactly one IDAT, which is why the loop can unpack that chunk on its own.
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    for (uint32_t y = 0; y < png.height && !rows.empty(); ++y) {
        EXPECT_EQ(rows[y * (1 + 4 * png.width)], '\0') << "row " << y << " unfiltered";
        for (uint32_t x = 0; x < png.width; ++x) {
            const char* p = &rows[y * (1 + 4 * png.width) + 1 + 4 * x];
            png.pixels.push_back({static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[2]),
                                  static_cast<uint8_t>(p[3])});
        }
    }
    return png;
}

// The icon 100 of the script as pictures for the desktop: at its own size its pixels, transparent where its
// mask is; at twice its size each pixel a block of four; at half, each pixel the opacity and the mean colour
// of the opaque four it covers; at a size between, the picture's corner as the icon's.
TEST_F(RcTool, PicturesOfAnIconAtTheSizesAskedFor) {
    std::string ico = rctest::MakeIco(32);
    // The entries follow the 22 directory bytes and the 40-byte header, stored as blue, green,
    // red, zero. Entry 1 becomes blue 8, green 239, red 16, so swapped channels would show up;
    // MakeIco's own table varies only in blue.
    for (uint32_t i = 0; i < 16; ++i)  // a colour table of distinct colours
        rctest::Poke32(ico, 22 + 40 + 4 * i, (i * 8) | (255 - i * 16) << 8 | (i * 16) << 16);
    WriteFile(dir_ / "gen/app.ico", ico);
    w16::dib::Image image, mask;
    const char* error = nullptr;
    // The decoder takes the image alone, so the directory is cut off.
    const std::vector<uint8_t> resource(ico.begin() + 22, ico.end());
    ASSERT_TRUE(w16::dib::DecodeIconDib(resource, image, mask, error)) << error;
    // The expected pixel at the icon's own size, taken from the decoder and not from w16rc's
    // output. A nonzero mask pixel means transparent.
    const auto icon = [&](int x, int y) {
        const uint32_t c = image.pixels[y * 32 + x];
        const bool shows = mask.pixels[y * 32 + x] == 0;
        return shows ? rc::Rgba{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255} : rc::Rgba{};
    };

    fs::create_directories(dir_ / "out");
    std::map<int, Png> pictures;
    for (const int size : {16, 32, 48, 64}) {
        const std::string out = "out/app-" + std::to_string(size) + ".png";
        const std::string arguments = "--icon 100 " + std::to_string(size) + " -o " + out;
        ASSERT_EQ(Run("-I src/inc -I gen " + arguments + " src/app.rc src/app.def"), 0) << errors_;
        pictures[size] = ReadPng(ReadFile(dir_ / out));
        EXPECT_EQ(pictures[size].width, static_cast<uint32_t>(size));
        EXPECT_EQ(pictures[size].height, static_cast<uint32_t>(size));
    }
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(pictures[32].At(x, y), icon(x, y)) << x << "," << y;
            transparent += icon(x, y).alpha == 0;
            // d runs over a 2 x 2 block: d % 2 is the column and d / 2 the row.
            for (int d = 0; d < 4; ++d) EXPECT_EQ(pictures[64].At(2 * x + d % 2, 2 * y + d / 2), icon(x, y));
        }
    // Both kinds of pixel must occur, or the transparency comparisons would prove nothing.
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, 32 * 32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int opaque = 0, red = 0, green = 0, blue = 0;
            for (int d = 0; d < 4; ++d) {
                const rc::Rgba p = icon(2 * x + d % 2, 2 * y + d / 2);
                // Transparent pixels stay out of the sums, so they cannot darken the mean colour.
                if (p.alpha == 0) continue;
                ++opaque;
                red += p.red, green += p.green, blue += p.blue;
            }
            const rc::Rgba got = pictures[16].At(x, y);
            // Adding 2 rounds to the nearest value: one opaque pixel of four gives 257 / 4 = 64,
            // two give 128 and four give 255.
            EXPECT_EQ(got.alpha, (255 * opaque + 2) / 4) << x << "," << y;
            if (opaque > 0) {
                // Half the divisor rounds the mean: reds 0, 16 and 16 give (32 + 1) / 3 = 11. With
                // no opaque pixel there is no mean, so the colour goes unchecked.
                EXPECT_EQ(got.red, (red + opaque / 2) / opaque);
                EXPECT_EQ(got.green, (green + opaque / 2) / opaque);
                EXPECT_EQ(got.blue, (blue + opaque / 2) / opaque);
            }
        }
    // 48 is not a whole multiple of 32, so only the two corners are compared.
    EXPECT_EQ(pictures[48].At(0, 0), icon(0, 0));
    EXPECT_EQ(pictures[48].At(47, 47), icon(31, 31));

    // The same icon gives the same bytes.
    const std::string once = ReadFile(dir_ / "out/app-48.png");
    ASSERT_EQ(Run("-I src/inc -I gen --icon 100 48 -o out/app-48.png src/app.rc src/app.def"), 0) << errors_;
    EXPECT_EQ(ReadFile(dir_ / "out/app-48.png"), once);
}

TEST_F(RcTool, APictureOfAnIconTheScriptLacksOrOfNoSizeIsRefused) {
    EXPECT_EQ(Run("-I src/inc -I gen --icon 7 32 -o out.png src/app.rc src/app.def"), 1);
    EXPECT_EQ(errors_, "src/app.rc:0: the script has no icon 7\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.png"));
    // Sizes 0 and 1025 are out of range; the others lack the size or have a number that does not
    // parse in full, as in "32x".
    for (const char* arguments : {"--icon 100 0", "--icon 100 1025", "--icon 100", "--icon x 32", "--icon 100 32x"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(std::string("-I src/inc -I gen ") + arguments + " -o out.png src/app.rc src/app.def"), 2);
        EXPECT_NE(errors_.find("usage: w16rc"), std::string::npos) << errors_;
    }
}

}  // namespace
