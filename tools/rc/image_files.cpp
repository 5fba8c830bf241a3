/*
 * Checks a bitmap or icon file held in memory and returns the tail of its bytes that the program
 * keeps, copied unchanged. Each reader makes a Checker, whose Require throws at the script's
 * location on the first mismatch, so later lines may rely on what earlier ones established. The
 * outer header comes first, then the information header common to both formats, and last the sizes
 * derived from it, which must account for the file's real length.
 */
#include "image_files.h"

#include <span>

#include "w16/formats/dib_format.h"

namespace rc {

namespace {

namespace dib = w16::dib;

// The span only views the string's bytes, so it must not outlive `b`.
std::span<const uint8_t> Bytes(const std::string& b) { return {reinterpret_cast<const uint8_t*>(b.data()), b.size()}; }

// The header's fields as plain integers. `colours` is the one derived value: the real number of
// table entries, not the stored count.
struct InfoHeader {
    int32_t width;
    int32_t height;  // as stored
    uint32_t bitCount;
    uint32_t colours;  // entries of the colour table
    uint32_t sizeImage;
};

// Holds the message prefix and the script location, so that each failed check names the file and
// the place that asked for it.
class Checker {
public:
    Checker(const std::string& kind, const std::string& name, const Location& where)
        : prefix_("bad " + kind + " file '" + name + "': "), where_(where) {}

    [[noreturn]] void Fail(const std::string& what) const { throw RcError(where_, prefix_ + what); }
    // The message is put together before the call, even when `ok` is true, so its expressions must
    // be valid in both cases.
    void Require(bool ok, const std::string& what) const {
        if (!ok) Fail(what);
    }

    // Checks what bitmaps and icons have in common for the header at offset `at`. The height is
    // returned unchecked, because an icon stores twice its visible height; each reader must test
    // it before using it.
    InfoHeader Info(const std::string& b, size_t at) const {
        dib::InfoHeader stored;
        Require(dib::ReadAt(Bytes(b), at, stored), "too short for its information header");
        // The readers place the colour table by the size of this struct, so a header of another
        // length would shift everything behind it.
        Require(stored.size.Value() == sizeof(dib::InfoHeader),
                "information header is " + std::to_string(stored.size.Value()) + " bytes, must be 40");
        InfoHeader h;
        h.width = stored.width.Signed();
        h.height = stored.height.Signed();
        const uint32_t planes = stored.planes.Value();
        h.bitCount = stored.bitCount.Value();
        const uint32_t compression = stored.compression.Value();
        h.sizeImage = stored.sizeImage.Value();
        const uint32_t clrUsed = stored.colorsUsed.Value();
        Require(planes == 1, "planes is " + std::to_string(planes) + ", must be 1");
        Require(h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24,
                "bit count is " + std::to_string(h.bitCount) + ", must be 1, 4, 8 or 24");
        Require(compression == dib::kUncompressed,
                "compression is " + std::to_string(compression) + ", must be 0 (none)");
        Require(h.width > 0 && h.width <= dib::kMaxSide, "width " + std::to_string(h.width) + " is not " + Sides());
        // A 24-bit image holds its colours in the pixels, so its maximum is 0 and a nonzero count
        // is refused; 8 bits give 1 << 8 = 256.
        const uint32_t maxColours = h.bitCount == 24 ? 0 : 1u << h.bitCount;
        Require(clrUsed <= maxColours, "uses " + std::to_string(clrUsed) + " colours, at most " +
                                           std::to_string(maxColours) + " fit its bit count");
        // A stored count of 0 stands for the full table: 4 bits per pixel then give 16 entries,
        // while a stored 10 stays 10.
        h.colours = clrUsed != 0 ? clrUsed : maxColours;
        return h;
    }

    static std::string Sides() { return "1.." + std::to_string(dib::kMaxSide); }

private:
    std::string prefix_;
    Location where_;
};

uint32_t Stride(int32_t width, uint32_t bitCount) {
    return static_cast<uint32_t>(dib::Stride(width, static_cast<int>(bitCount)));
}

}  // namespace

std::vector<uint8_t> ReadBitmapFile(const std::string& b, const std::string& name, const Location& where) {
    const Checker check("bitmap", name, where);
    dib::FileHeader file;
    check.Require(dib::ReadAt(Bytes(b), 0, file), "too short for a bitmap file header");
    check.Require(file.type.Value() == dib::kFileType, "does not start with BM");
    // The recorded size must match exactly, which refuses both a cut-off file and one with bytes
    // added at its end.
    check.Require(file.size.Value() == b.size(), "file header gives " + std::to_string(file.size.Value()) +
                                                     " bytes, the file has " + std::to_string(b.size()));
    const InfoHeader h = check.Info(b, sizeof file);
    // Rows are kept bottom-up, as the platform's bitmaps are.
    check.Require(h.height > 0 && h.height <= dib::kMaxSide,
                  "height " + std::to_string(h.height) + " is not " + Checker::Sides());
    // The height was tested just above, so the cast cannot turn a negative value into a huge one.
    const uint32_t imageBytes = Stride(h.width, h.bitCount) * static_cast<uint32_t>(h.height);
    check.Require(h.sizeImage == 0 || h.sizeImage == imageBytes,
                  "image size is " + std::to_string(h.sizeImage) + ", the rows take " + std::to_string(imageBytes));
    // Pixels must follow the colour table without a gap. With a full 16-entry table that is 14 +
    // 40 + 64 = 118.
    const uint32_t bitsOffset = sizeof file + sizeof(dib::InfoHeader) + sizeof(dib::ColourEntry) * h.colours;
    check.Require(file.bitsOffset.Value() == bitsOffset, "pixels start at " + std::to_string(file.bitsOffset.Value()) +
                                                             ", right after the colour table is " +
                                                             std::to_string(bitsOffset));
    check.Require(b.size() == bitsOffset + imageBytes, "file has " + std::to_string(b.size()) +
                                                           " bytes, its headers call for " +
                                                           std::to_string(bitsOffset + imageBytes));
    // Only the file header is dropped. Its pixel offset goes with it, which loses nothing because
    // the check above tied that offset to the header and colour count that remain.
    return std::vector<uint8_t>(b.begin() + sizeof file, b.end());
}

std::vector<uint8_t> ReadIconFile(const std::string& b, const std::string& name, const Location& where) {
    const Checker check("icon", name, where);
    dib::IconDirectory directory;
    dib::IconEntry entry;
    check.Require(dib::ReadAt(Bytes(b), 0, directory) && dib::ReadAt(Bytes(b), sizeof directory, entry),
                  "too short for an icon directory");
    check.Require(directory.reserved.Value() == 0 && directory.type.Value() == dib::kIconType, "is not an icon file");
    check.Require(directory.count.Value() == 1,
                  "holds " + std::to_string(directory.count.Value()) + " images, one is expected");
    // The directory stores each side in one byte, which cannot hold 256; 0 stands for it.
    const uint32_t entryWidth = entry.width == 0 ? 256 : entry.width;
    const uint32_t entryHeight = entry.height == 0 ? 256 : entry.height;
    const uint32_t entryBitCount = entry.bitCount.Value();
    const uint32_t bytesInRes = entry.bytesInResource.Value();
    const uint32_t offset = entry.imageOffset.Value();
    // `offset <= b.size()` has to come before the subtraction, which would wrap around otherwise.
    // The image may not overlap the directory and must run to the end of the file, which is why
    // the return below can copy up to `b.end()`.
    check.Require(offset >= sizeof directory + sizeof entry && offset <= b.size() && bytesInRes == b.size() - offset,
                  "image at " + std::to_string(offset) + " of " + std::to_string(bytesInRes) +
                      " bytes does not end the file of " + std::to_string(b.size()) + " bytes");
    const InfoHeader h = check.Info(b, offset);
    check.Require(static_cast<uint32_t>(h.width) == entryWidth,
                  "image is " + std::to_string(h.width) + " wide, its directory says " + std::to_string(entryWidth));
    // The stored height counts the colour image and the mask stacked together.
    check.Require(h.height > 0 && static_cast<uint32_t>(h.height) == 2 * entryHeight,
                  "image height is " + std::to_string(h.height) + ", twice the directory's " +
                      std::to_string(entryHeight) + " is expected");
    // A directory may leave its bit count at 0; only a nonzero value has to agree with the image.
    check.Require(entryBitCount == 0 || entryBitCount == h.bitCount,
                  "directory gives " + std::to_string(entryBitCount) + " bits per pixel, the image " +
                      std::to_string(h.bitCount));
    // Rows of the visible picture, half the stored height. The colour image and the mask have this
    // many each.
    const uint32_t rows = entryHeight;
    // The mask takes one bit per pixel whatever the colour depth, so its stride differs from that
    // of the colour rows. A 32 by 32 icon with 4 bits has 4 * 32 = 128 mask bytes and 16 * 32 =
    // 512 colour bytes.
    const uint32_t maskBytes = Stride(h.width, 1) * rows;
    const uint32_t colourBytes = Stride(h.width, h.bitCount) * rows;
    // The size field may be 0 for uncompressed images; if it is set, it has to count the mask as
    // well as the colours.
    check.Require(h.sizeImage == 0 || h.sizeImage == colourBytes + maskBytes,
                  "image size is " + std::to_string(h.sizeImage) + ", colour rows and mask take " +
                      std::to_string(colourBytes + maskBytes));
    // For the same 32 by 32 icon with 16 colours: 40 + 64 + 512 + 128 = 744 bytes.
    const uint32_t expected = sizeof(dib::InfoHeader) + sizeof(dib::ColourEntry) * h.colours + colourBytes + maskBytes;
    check.Require(bytesInRes == expected, "image has " + std::to_string(bytesInRes) + " bytes, its header calls for " +
                                              std::to_string(expected));
    return std::vector<uint8_t>(b.begin() + offset, b.end());
}

}  // namespace rc
