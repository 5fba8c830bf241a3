// Bitmaps and icons loaded from the program's resources: by name and by number, the checks on the instance,
// damaged resources, and the fault rules that make one bitmap fail.
#include <string>

#include "dib_builder.h"
#include "gdi_screen.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/resources.h"

namespace {

using support::BuildDib;
using support::DibLayout;
using support::kPalette16;
using w16::resources::Entry;

// A 48 x 48 sprite in the savers' format: index (x / 3 + y) % 16.
uint32_t SpriteIndex(int x, int y) { return static_cast<uint32_t>((x / 3 + y) % 16); }

// The bottom right pixel (47, 47) has index (15 + 47) % 16 = 14. A sprite shown upside down fails
// at each pixel, because y and 47 - y differ by an odd number and so give different indices.
std::vector<uint8_t> Sprite() {
    return BuildDib({48, 48, 4, false, std::vector<uint32_t>(kPalette16, kPalette16 + 16), SpriteIndex, {}});
}

// The last function is the mask and marks columns 0 to 7 as transparent. The picture has index 0
// there and index 12 from column 8 on, which the icon test reads back as RGB(0, 0, 255).
std::vector<uint8_t> IconData() {
    DibLayout layout{32,
                     32,
                     4,
                     false,
                     std::vector<uint32_t>(kPalette16, kPalette16 + 16),
                     [](int x, int) { return x < 8 ? 0u : 12u; },
                     [](int x, int) { return x < 8; }};
    return BuildDib(layout);
}

std::vector<uint8_t> Damaged() {
    std::vector<uint8_t> dib = Sprite();
    // The header starts with three 4-byte fields and a 2-byte plane count, so the bit count is at
    // 4 + 4 + 4 + 2 = 14. No DIB has 3 bits a pixel; all the other bytes stay good, so only this
    // field can make the load fail.
    support::Poke<uint16_t>(dib, 14, 3);  // bit count
    return dib;
}

class ResourcesTest : public gdi_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The entries hold bare pointers into these vectors, and the table stays registered after
        // SetUp returns. All of them are static so that the pointers stay good, and the vectors
        // must come before the entries that call data() on them.
        static const std::vector<uint8_t> sprite = Sprite();
        static const std::vector<uint8_t> damaged = Damaged();
        static const std::vector<uint8_t> icon = IconData();
        static const Entry entries[] = {
            {w16::resources::kTypeBitmap, 0, "SPRITE1_DIB", sprite.data(), static_cast<uint32_t>(sprite.size())},
            {w16::resources::kTypeBitmap, 0, "SPRITE2_DIB", sprite.data(), static_cast<uint32_t>(sprite.size())},
            {w16::resources::kTypeBitmap, 7, nullptr, sprite.data(), static_cast<uint32_t>(sprite.size())},
            {w16::resources::kTypeBitmap, 0, "BROKEN_DIB", damaged.data(), static_cast<uint32_t>(damaged.size())},
            {w16::resources::kTypeIcon, 100, nullptr, icon.data(), static_cast<uint32_t>(icon.size())},
        };
        static const w16::resources::Table table{"GDITEST", "",      nullptr,
                                                 0,         entries, static_cast<uint32_t>(std::size(entries))};
        // The table registered before this one must be read before Register replaces it; TearDown
        // puts it back.
        previous_ = w16::resources::Program();
        w16::resources::Register(&table);
        w16::faults::SetForTesting("");
        window_ = Window(0, 0, 100, 100);
    }
    void TearDown() override {
        w16::faults::SetForTesting("");
        w16::resources::Register(previous_);
        ScreenTest::TearDown();
    }
    // Copies the bitmap onto the window at (x, y) as a saver does it; false when any step fails.
    bool Show(HBITMAP bitmap, int16_t x, int16_t y) {
        const HDC dc = GetDC(window_);
        const HDC memory = CreateCompatibleDC(dc);
        // Zeroed so that the size is 0 by 0 when GetObject has no bitmap to describe.
        BITMAP size{};
        GetObject(bitmap, sizeof size, &size);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        const bool shown = previous && BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while a DC has it selected, so it is taken out here and the
        // caller can delete it afterwards.
        if (previous) SelectObject(memory, previous);
        DeleteDC(memory);
        ReleaseDC(window_, dc);
        return shown;
    }

    const w16::resources::Table* previous_ = nullptr;
    HWND window_ = 0;
};

TEST_F(ResourcesTest, SpriteLoadsAndShowsEveryPixel) {
    const HBITMAP bitmap = LoadBitmap(w16::kProgramInstance, "sprite1_dib");  // names ignore letter case
    ASSERT_TRUE(bitmap);
    BITMAP size{};
    ASSERT_EQ(GetObject(bitmap, sizeof size, &size), static_cast<int16_t>(sizeof size));
    EXPECT_EQ(size.bmWidth, 48);
    EXPECT_EQ(size.bmHeight, 48);
    // The resource has 4 bits a pixel; the loaded bitmap has 32, converted through the colour
    // table.
    EXPECT_EQ(size.bmBitsPixel, 32);
    ASSERT_TRUE(Show(bitmap, 10, 20));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(gdi_test::ScreenPixel(10 + x, 20 + y), kPalette16[SpriteIndex(x, y)]) << x << "," << y;
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(ResourcesTest, EachLoadIsItsOwnBitmap) {
    const HBITMAP first = LoadBitmap(w16::kProgramInstance, "SPRITE1_DIB");
    const HBITMAP second = LoadBitmap(w16::kProgramInstance, "SPRITE1_DIB");
    // MAKEINTRESOURCE(7) and "#7" are two ways to write the same number, and both find the entry
    // that has no name.
    const HBITMAP numbered = LoadBitmap(w16::kProgramInstance, MAKEINTRESOURCE(7));
    const HBITMAP hashed = LoadBitmap(w16::kProgramInstance, "#7");
    EXPECT_TRUE(first && second && numbered && hashed);
    EXPECT_NE(first, second);
    for (HBITMAP b : {first, second, numbered, hashed}) EXPECT_TRUE(DeleteObject(b));
}

TEST_F(ResourcesTest, LoadFailsForOtherInstancesMissingNamesAndDamagedData) {
    EXPECT_EQ(LoadBitmap(0, "SPRITE1_DIB"), 0);
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance + 1, "SPRITE1_DIB"), 0);
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance, "SPRITE9_DIB"), 0);
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance, MAKEINTRESOURCE(100)), 0);  // an icon, not a bitmap
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance, nullptr), 0);
    // Capturing starts after the other failures, so the text read back comes from the damaged
    // bitmap alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance, "BROKEN_DIB"), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("BROKEN_DIB"), std::string::npos) << said;
    EXPECT_NE(said.find("bit count"), std::string::npos) << said;
}

TEST_F(ResourcesTest, FaultRuleFailsOnlyTheNamedBitmap) {
    // A rule is the call's name, then a colon and the resource. The small letters here still match
    // SPRITE2_DIB, while SPRITE1_DIB, with the same bytes, loads.
    w16::faults::SetForTesting("LoadBitmap:sprite2_dib");
    const HBITMAP first = LoadBitmap(w16::kProgramInstance, "SPRITE1_DIB");
    EXPECT_TRUE(first);
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance, "SPRITE2_DIB"), 0);
    DeleteObject(first);
    w16::faults::SetForTesting("LoadBitmap:#7");
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance, MAKEINTRESOURCE(7)), 0);
    // Without a resource the rule covers the call itself: SPRITE1_DIB, which loaded under the
    // first rule, now fails.
    w16::faults::SetForTesting("LoadBitmap");
    EXPECT_EQ(LoadBitmap(w16::kProgramInstance, "SPRITE1_DIB"), 0);
}

// A failed load leaves the saver's step with a null bitmap: the selection yields nothing and nothing is drawn.
TEST_F(ResourcesTest, NullBitmapDrawsNothing) {
    // Opening the window in SetUp leaves damage of its own; presenting clears it, so what is found
    // below can only come from Show.
    gdi_test::Present();
    EXPECT_FALSE(Show(0, 0, 0));
    EXPECT_TRUE(gdi_test::Damage().empty());
}

TEST_F(ResourcesTest, ProgramIconIsSharedAndDrawnThroughItsMask) {
    const HICON icon = LoadIcon(w16::kProgramInstance, MAKEINTRESOURCE(100));
    ASSERT_TRUE(icon);
    // Both spellings give the same handle, unlike LoadBitmap, which makes a new bitmap for each
    // load.
    EXPECT_EQ(LoadIcon(w16::kProgramInstance, "#100"), icon);
    EXPECT_EQ(LoadIcon(w16::kProgramInstance, MAKEINTRESOURCE(101)), 0);
    EXPECT_EQ(LoadIcon(w16::kProgramInstance + 1, MAKEINTRESOURCE(100)), 0);

    const HDC dc = GetDC(window_);
    const RECT r{0, 0, 40, 40};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_TRUE(DrawIcon(dc, 2, 3, icon));
    // The icon's origin is (2, 3), so 2 + 7 is its last transparent column and 2 + 8 its first
    // blue one. 2 + 31 is its last column, and 2 + 32 is already the grey ground beside it.
    EXPECT_EQ(GetPixel(dc, 2 + 7, 3 + 10), RGB(128, 128, 128));  // transparent columns
    EXPECT_EQ(GetPixel(dc, 2 + 8, 3 + 10), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 2 + 31, 3 + 31), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 2 + 32, 3 + 31), RGB(128, 128, 128));
    ReleaseDC(window_, dc);
}

}  // namespace
