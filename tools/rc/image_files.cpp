#include "image_files.h"

namespace rc {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kIconDirBytes = 6;
constexpr uint32_t kIconEntryBytes = 16;
constexpr int32_t kMaxSide = 32767;  // coordinates are 16-bit

uint32_t U16(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

struct InfoHeader {
    int32_t width;
    int32_t height;  // as stored
    uint32_t bitCount;
    uint32_t colours;  // entries of the colour table
    uint32_t sizeImage;
};

class Checker {
public:
    Checker(const std::string& kind, const std::string& name, const Location& where)
        : prefix_("bad " + kind + " file '" + name + "': "), where_(where) {}

    [[noreturn]] void Fail(const std::string& what) const { throw RcError(where_, prefix_ + what); }
    void Require(bool ok, const std::string& what) const {
        if (!ok) Fail(what);
    }

    InfoHeader Info(const std::string& b, size_t at) const {
        Require(b.size() >= at + kInfoHeaderBytes, "too short for its information header");
        Require(U32(b, at) == kInfoHeaderBytes,
                "information header is " + std::to_string(U32(b, at)) + " bytes, must be 40");
        InfoHeader h;
        h.width = static_cast<int32_t>(U32(b, at + 4));
        h.height = static_cast<int32_t>(U32(b, at + 8));
        const uint32_t planes = U16(b, at + 12);
        h.bitCount = U16(b, at + 14);
        const uint32_t compression = U32(b, at + 16);
        h.sizeImage = U32(b, at + 20);
        const uint32_t clrUsed = U32(b, at + 32);
        Require(planes == 1, "planes is " + std::to_string(planes) + ", must be 1");
        Require(h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24,
                "bit count is " + std::to_string(h.bitCount) + ", must be 1, 4, 8 or 24");
        Require(compression == 0, "compression is " + std::to_string(compression) + ", must be 0 (none)");
        Require(h.width > 0 && h.width <= kMaxSide, "width " + std::to_string(h.width) + " is not 1..32767");
        const uint32_t maxColours = h.bitCount == 24 ? 0 : 1u << h.bitCount;
        Require(clrUsed <= maxColours, "uses " + std::to_string(clrUsed) + " colours, at most " +
                                           std::to_string(maxColours) + " fit its bit count");
        h.colours = clrUsed != 0 ? clrUsed : maxColours;
        return h;
    }

private:
    std::string prefix_;
    Location where_;
};

uint32_t Stride(int32_t width, uint32_t bitCount) {
    return (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
}

}  // namespace

std::vector<uint8_t> ReadBitmapFile(const std::string& b, const std::string& name, const Location& where) {
    const Checker check("bitmap", name, where);
    check.Require(b.size() >= kFileHeaderBytes, "too short for a bitmap file header");
    check.Require(b[0] == 'B' && b[1] == 'M', "does not start with BM");
    check.Require(U32(b, 2) == b.size(), "file header gives " + std::to_string(U32(b, 2)) +
                                             " bytes, the file has " + std::to_string(b.size()));
    const InfoHeader h = check.Info(b, kFileHeaderBytes);
    // Rows are kept bottom-up, as the platform's bitmaps are.
    check.Require(h.height > 0 && h.height <= kMaxSide, "height " + std::to_string(h.height) + " is not 1..32767");
    const uint32_t imageBytes = Stride(h.width, h.bitCount) * static_cast<uint32_t>(h.height);
    check.Require(h.sizeImage == 0 || h.sizeImage == imageBytes,
                  "image size is " + std::to_string(h.sizeImage) + ", the rows take " + std::to_string(imageBytes));
    const uint32_t bitsOffset = kFileHeaderBytes + kInfoHeaderBytes + 4 * h.colours;
    check.Require(U32(b, 10) == bitsOffset, "pixels start at " + std::to_string(U32(b, 10)) +
                                                ", right after the colour table is " + std::to_string(bitsOffset));
    check.Require(b.size() == bitsOffset + imageBytes,
                  "file has " + std::to_string(b.size()) + " bytes, its headers call for " +
                      std::to_string(bitsOffset + imageBytes));
    return std::vector<uint8_t>(b.begin() + kFileHeaderBytes, b.end());
}

std::vector<uint8_t> ReadIconFile(const std::string& b, const std::string& name, const Location& where) {
    const Checker check("icon", name, where);
    check.Require(b.size() >= kIconDirBytes + kIconEntryBytes, "too short for an icon directory");
    check.Require(U16(b, 0) == 0 && U16(b, 2) == 1, "is not an icon file");
    check.Require(U16(b, 4) == 1, "holds " + std::to_string(U16(b, 4)) + " images, one is expected");
    const uint32_t entryWidth = static_cast<uint8_t>(b[6]) == 0 ? 256 : static_cast<uint8_t>(b[6]);
    const uint32_t entryHeight = static_cast<uint8_t>(b[7]) == 0 ? 256 : static_cast<uint8_t>(b[7]);
    const uint32_t entryBitCount = U16(b, 12);
    const uint32_t bytesInRes = U32(b, 14);
    const uint32_t offset = U32(b, 18);
    check.Require(offset >= kIconDirBytes + kIconEntryBytes && offset <= b.size() && bytesInRes == b.size() - offset,
                  "image at " + std::to_string(offset) + " of " + std::to_string(bytesInRes) +
                      " bytes does not end the file of " + std::to_string(b.size()) + " bytes");
    const InfoHeader h = check.Info(b, offset);
    check.Require(static_cast<uint32_t>(h.width) == entryWidth,
                  "image is " + std::to_string(h.width) + " wide, its directory says " + std::to_string(entryWidth));
    // The stored height counts the colour image and the mask stacked together.
    check.Require(h.height > 0 && static_cast<uint32_t>(h.height) == 2 * entryHeight,
                  "image height is " + std::to_string(h.height) + ", twice the directory's " +
                      std::to_string(entryHeight) + " is expected");
    check.Require(entryBitCount == 0 || entryBitCount == h.bitCount,
                  "directory gives " + std::to_string(entryBitCount) + " bits per pixel, the image " +
                      std::to_string(h.bitCount));
    const uint32_t rows = entryHeight;
    const uint32_t maskBytes = Stride(h.width, 1) * rows;
    const uint32_t colourBytes = Stride(h.width, h.bitCount) * rows;
    check.Require(h.sizeImage == 0 || h.sizeImage == colourBytes + maskBytes,
                  "image size is " + std::to_string(h.sizeImage) + ", colour rows and mask take " +
                      std::to_string(colourBytes + maskBytes));
    const uint32_t expected = kInfoHeaderBytes + 4 * h.colours + colourBytes + maskBytes;
    check.Require(bytesInRes == expected, "image has " + std::to_string(bytesInRes) + " bytes, its header calls for " +
                                              std::to_string(expected));
    return std::vector<uint8_t>(b.begin() + offset, b.end());
}

}  // namespace rc
