// Dialog templates: the layout byte for byte, every way a template can be malformed, and dialog units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "w16/formats/dialog_format.h"
#include "w16/gdi/font.h"

namespace {

namespace dlg = w16::dialog;
using Kind = dlg::ControlTemplate::TextKind;

// A dialog with a font and one control of each text kind, and its bytes as the layout writes them.
dlg::DialogTemplate Sample() {
    dlg::DialogTemplate d;
    // The low byte 0xC0 is DS_MODALFRAME (0x80) plus DS_SETFONT (0x40). The second bit has to
    // agree with the font fields below: a size and a face belong to a template that has it, and to
    // no other.
    d.style = 0x80C800C0;  // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
    d.x = 34;
    // Negative positions are allowed, unlike negative sizes. This one is stored as the 16-bit
    // two's complement 0xFFFE, so its bytes are FE FF.
    d.y = -2;
    d.cx = 189;
    d.cy = 130;
    d.caption = "Ab";
    d.fontSize = 8;
    d.fontName = "System";
    // The initializers follow the struct's order, which is not the byte order: in the bytes the
    // style and rectangle come first, then the id, the text kind, the class name and last the
    // text. The number field counts only for a resource number, and the text is left empty there.
    d.controls = {
        {"edit", 0xFFFF, Kind::kText, "\x83\x41", 0, 0x50010000, 5, -6, 17, 12},
        {"static", 100, Kind::kResourceNumber, "", 100, 0x50000003, 7, 4, 18, 20},
        {"cpArrow", 3, Kind::kResourceName, "APPICON", 0, 0x50000000, 1, 2, 0, 0},
    };
    return d;
}

// clang-format off
const std::vector<uint8_t> kSampleBytes = {
    0xC0, 0x00, 0xC8, 0x80, 0x22, 0x00, 0xFE, 0xFF, 0xBD, 0x00, 0x82, 0x00,  // style, x, y, cx, cy
    0x03, 0x00, 0x08, 0x00,                                                  // 3 controls, 8 points
    'A', 'b', 0, 'S', 'y', 's', 't', 'e', 'm', 0,                            // caption, face
    // control 1: a text
    0x00, 0x00, 0x01, 0x50, 0x05, 0x00, 0xFA, 0xFF, 0x11, 0x00, 0x0C, 0x00, 0xFF, 0xFF, 0x00, 0x00,
    'e', 'd', 'i', 't', 0, 0x83, 0x41, 0,
    // control 2: a resource number
    0x03, 0x00, 0x00, 0x50, 0x07, 0x00, 0x04, 0x00, 0x12, 0x00, 0x14, 0x00, 0x64, 0x00, 0x01, 0x00,
    's', 't', 'a', 't', 'i', 'c', 0, 0x64, 0x00,
    // control 3: a resource name, in a class of the program
    0x00, 0x00, 0x00, 0x50, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00,
    'c', 'p', 'A', 'r', 'r', 'o', 'w', 0, 'A', 'P', 'P', 'I', 'C', 'O', 'N', 0,
};
// clang-format on
constexpr size_t kControl1 = 26, kControl2 = 50, kControl3 = 75;

// Stands in for the program's class registry. Decode consults it for names that are not standard
// classes, so without it control 3 of the sample is rejected.
bool ProgramHasArrow(std::string_view name) { return name == "cpArrow"; }

TEST(DialogFormat, EncodesTheDocumentedLayoutAndDecodesItBack) {
    EXPECT_EQ(dlg::Encode(Sample()), kSampleBytes);
    std::string error;
    const auto decoded = dlg::Decode(kSampleBytes, ProgramHasArrow, &error);
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, Sample());
    EXPECT_EQ(dlg::CheckTemplate(Sample()), "");

    const dlg::DialogTemplate empty;  // no caption, no font, no controls: the 18 bytes of a bare header
    EXPECT_EQ(dlg::Encode(empty).size(), dlg::kHeaderBytes + 2);
    // Comparing the optional with a plain template fails both when decoding is refused and when a
    // field differs. No class lookup is needed because there are no controls.
    EXPECT_EQ(dlg::Decode(dlg::Encode(empty), nullptr), empty);
}

// Returns a copy of the sample with `removed` bytes at `at` replaced. The two lengths may differ,
// which shifts everything behind them: the template stores no offsets, so later controls still
// parse. With nothing removed it inserts, and at the very end it appends. `at + removed` must not
// pass the end of the sample.
std::vector<uint8_t> Changed(size_t at, std::vector<uint8_t> replacement, size_t removed = 0) {
    std::vector<uint8_t> bytes = kSampleBytes;
    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + removed));
    bytes.insert(bytes.begin() + static_cast<long>(at), replacement.begin(), replacement.end());
    return bytes;
}

// The first `size` bytes of the sample, at most all 107. Cut(18), for example, keeps 'A' and 'b'
// but loses the NUL at offset 18.
std::vector<uint8_t> Cut(size_t size) { return {kSampleBytes.begin(), kSampleBytes.begin() + static_cast<long>(size)}; }

TEST(DialogFormat, MalformedTemplatesAreRejectedWithTheReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;  // part of the error
    };
    // Each case damages the valid sample in one place, so the error can be pinned to one rule.
    // With the count lowered to 2, parsing stops at offset 75 and 107 - 75 = 32 bytes are left
    // over. Removing the 4 letters of "edit" leaves its NUL, which makes the name empty rather
    // than unterminated. Style byte 0x80 in place of 0xC0 clears DS_SETFONT while size and face
    // stay.
    const Case cases[] = {
        {"nothing", {}, "the header needs 16 bytes at offset 0, 0 are left"},
        {"a header cut short", Cut(15), "the header needs 16 bytes"},
        {"no caption", Cut(16), "the caption at offset 16 has no terminating NUL"},
        {"a caption cut short", Cut(18), "the caption at offset 16 has no terminating NUL"},
        {"no face name", Cut(19), "the font name at offset 19 has no terminating NUL"},
        {"a missing control", Cut(kControl3), "control 3 needs 16 bytes at offset 75, 0 are left"},
        {"a control header cut short", Cut(kControl1 + 15), "control 1 needs 16 bytes"},
        {"a class name cut short", Cut(kControl1 + 18), "control 1's class name at offset 42 has no terminating"},
        {"a text cut short", Cut(kControl2 - 1), "control 1's text at offset 47 has no terminating NUL"},
        {"a resource number cut short", Cut(kControl3 - 1), "control 2's resource number needs 2 bytes"},
        {"a resource name cut short", Cut(kSampleBytes.size() - 1), "control 3's resource name at offset 99"},
        {"a byte after the last control", Changed(kSampleBytes.size(), {0}), "1 bytes follow the last control"},
        {"a count above the controls", Changed(12, {4}, 1), "control 4 needs 16 bytes"},
        {"a count below the controls", Changed(12, {2}, 1), "32 bytes follow the last control"},
        {"an unknown text kind", Changed(kControl1 + 14, {3}, 1), "control 1: its text kind 3 is none of"},
        {"an empty class name", Changed(kControl1 + 16, {}, 4), "control 1: its class name is empty"},
        {"an empty resource name", Changed(kControl3 + 24, {}, 7), "control 3: its resource name is empty"},
        {"a negative dialog width", Changed(8, {0xFF, 0xFF}, 2), "the dialog has a negative size -1 x 130"},
        {"a negative control height", Changed(kControl2 + 10, {0x00, 0x80}, 2),
         "control 2: it has a negative size 18 x -32768"},
        {"DS_SETFONT without a size", Changed(14, {0, 0}, 2), "DS_SETFONT but the font size is 0"},
        {"DS_SETFONT without a face", Changed(19, {}, 6), "DS_SETFONT but the font name is empty"},
        {"a font without DS_SETFONT", Changed(0, {0x80}, 1), "a font is named but the style lacks DS_SETFONT"},
        {"a class nobody has", Changed(kControl1 + 16, {'l', 'i', 's', 't', 'b', 'o', 'x'}, 4),
         "control 1: the platform has no control class 'listbox'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(dlg::Decode(c.bytes, ProgramHasArrow, &error));
        // Looks for a part of the message, so the wording around it may change without breaking
        // the case.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // However it is cut, a template never reads as a shorter one.
    for (size_t size = 0; size < kSampleBytes.size(); ++size)
        EXPECT_FALSE(dlg::Decode(Cut(size), ProgramHasArrow)) << "cut to " << size << " bytes";
}

TEST(DialogFormat, StandardClassesInAnyLetterCaseAndTheProgramsOwn) {
    EXPECT_EQ(dlg::ClassOf("Button"), dlg::ControlClass::kButton);
    EXPECT_EQ(dlg::ClassOf("EDIT"), dlg::ControlClass::kEdit);
    EXPECT_EQ(dlg::ClassOf("static"), dlg::ControlClass::kStatic);
    // A longer name that merely starts with a standard one must not match.
    EXPECT_EQ(dlg::ClassOf("statics"), dlg::ControlClass::kOther);
    EXPECT_EQ(dlg::ClassOf("listbox"), dlg::ControlClass::kOther);

    // Control 3's class is the program's: unknown until the program has registered it.
    std::string error;
    EXPECT_FALSE(dlg::Decode(kSampleBytes, nullptr, &error));
    EXPECT_NE(error.find("control 3: the platform has no control class 'cpArrow'"), std::string::npos) << error;
    EXPECT_FALSE(dlg::Decode(kSampleBytes, [](std::string_view) { return false; }));
    // Swaps the 7 letters of "cpArrow" for 6 and keeps the NUL, so the control becomes a standard
    // one and no lookup is needed. The capitals show that Decode ignores letter case as well.
    const std::vector<uint8_t> standardOnly = Changed(kControl3 + 16, {'S', 'T', 'A', 'T', 'I', 'C'}, 7);
    EXPECT_TRUE(dlg::Decode(standardOnly, nullptr, &error)) << error;
}

TEST(DialogFormat, TheSystemFontAndItsDialogUnits) {
    dlg::DialogTemplate d;
    EXPECT_TRUE(dlg::UsesSystemFont(d));  // no font of its own
    d = Sample();
    EXPECT_TRUE(dlg::UsesSystemFont(d));
    // The face name is compared without regard to letter case.
    d.fontName = "SYSTEM";
    EXPECT_TRUE(dlg::UsesSystemFont(d));
    d.fontName = "Courier";
    EXPECT_FALSE(dlg::UsesSystemFont(d));

    // The system font's 8 x 16 cell: two pixels a unit each way.
    const dlg::BaseUnits system{w16::font::kHalfWidth, w16::font::kCellHeight};
    struct Case {
        int units, x, y;
    };
    // The last case exceeds 16 bits: 32767 * 2 = 65534, so the result must be computed and
    // returned in a wider type.
    for (const Case& c :
         {Case{0, 0, 0}, Case{1, 2, 2}, Case{-3, -6, -6}, Case{189, 378, 378}, Case{32767, 65534, 65534}}) {
        EXPECT_EQ(dlg::HorizontalUnitsToPixels(c.units, system), c.x) << c.units;
        EXPECT_EQ(dlg::VerticalUnitsToPixels(c.units, system), c.y) << c.units;
    }
    // Another font's units round to the nearest pixel, halves away from zero.
    const dlg::BaseUnits odd{6, 12};  // 1.5 pixels a unit each way
    // At 1.5 pixels a unit, 1 gives 1.5 and becomes 2, 3 gives 4.5 and becomes 5, and -3 becomes
    // -5. Truncating would give 1, 4 and -4, and rounding halves to even would give 4 for 3 units.
    for (const Case& c : {Case{1, 2, 2}, Case{-1, -2, -2}, Case{2, 3, 3}, Case{3, 5, 5}, Case{-3, -5, -5}}) {
        EXPECT_EQ(dlg::HorizontalUnitsToPixels(c.units, odd), c.x) << c.units;
        EXPECT_EQ(dlg::VerticalUnitsToPixels(c.units, odd), c.y) << c.units;
    }
}

}  // namespace
