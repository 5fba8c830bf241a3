// Drawing objects: the stock objects, what SelectObject answers, which deletions are refused, and the
// description GetObject gives of a bitmap.
#include <cstring>

#include "gdi_screen.h"
#include "w16/formats/dib_format.h"

namespace {

// Each test makes contexts and drawing objects through the GDI calls on the headless screen and
// judges them by the handles and return values that come back. Ownership sets the order of the
// calls: an object that is selected into a context refuses deletion, so a test first puts the
// earlier object back or deletes the context, and deletes the object after that. The fixture adds
// nothing to ScreenTest, whose TearDown destroys the windows; contexts and made objects are
// released by the tests themselves.
class ObjectsTest : public gdi_test::ScreenTest {};

TEST_F(ObjectsTest, StockObjectsHaveFixedHandlesAndCannotBeDeleted) {
    const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
                         NULL_BRUSH,  WHITE_PEN,    BLACK_PEN,  NULL_PEN,     SYSTEM_FONT};
    for (int i : stock) {
        const HGDIOBJ handle = GetStockObject(static_cast<int16_t>(i));
        ASSERT_TRUE(handle) << i;
        EXPECT_EQ(GetStockObject(static_cast<int16_t>(i)), handle) << i;
        // Handles must differ pairwise, or SelectObject's answer could not tell which stock object
        // was selected before.
        for (int j : stock) {
            if (j != i) {
                EXPECT_NE(GetStockObject(static_cast<int16_t>(j)), handle) << i << " and " << j;
            }
        }
        EXPECT_FALSE(DeleteObject(handle)) << i;
        EXPECT_EQ(GetStockObject(static_cast<int16_t>(i)), handle) << i;
    }
    // Numbers without a stock object answer 0, below the range, in a gap within it and far above
    // it.
    for (int16_t missing : {-1, 9, 17, 32, 1000}) EXPECT_EQ(GetStockObject(missing), 0) << missing;

    // Still the same objects after the refused deletions: the black brush still fills black.
    const HWND window = Window(0, 0, 10, 10);
    const HDC dc = GetDC(window);
    const RECT r{0, 0, 2, 2};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The window's client area starts at the screen's origin, so client pixel (1, 1) is screen
    // pixel (1, 1). Reading the screen directly shows that the fill replaced the white which SetUp
    // painted.
    EXPECT_EQ(gdi_test::ScreenPixel(1, 1), 0u);
    ReleaseDC(window, dc);
}

TEST_F(ObjectsTest, SelectObjectAnswersThePreviousObjectOfItsKind) {
    const HDC memory = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    const HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);
    ASSERT_TRUE(memory && brush && pen && bitmap);

    // A new context starts with the white brush, the black pen and the system font, so the first
    // selection of each kind answers that stock object.
    EXPECT_EQ(SelectObject(memory, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(memory, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(memory, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    const HGDIOBJ defaultBitmap = SelectObject(memory, bitmap);
    EXPECT_TRUE(defaultBitmap);
    EXPECT_NE(defaultBitmap, bitmap);
    EXPECT_EQ(SelectObject(memory, bitmap), bitmap);  // already there
    EXPECT_EQ(SelectObject(memory, defaultBitmap), bitmap);
    // Stock objects push the made brush and pen out of the context; without these two lines their
    // deletion at the end would be refused.
    EXPECT_EQ(SelectObject(memory, GetStockObject(GRAY_BRUSH)), brush);
    EXPECT_EQ(SelectObject(memory, GetStockObject(NULL_PEN)), pen);

    // The default bitmap is 1 x 1 and monochrome, and every new memory context holds it.
    BITMAP description{};
    ASSERT_TRUE(GetObject(defaultBitmap, sizeof description, &description));
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(description.bmHeight, 1);
    EXPECT_EQ(description.bmBitsPixel, 1);
    const HDC second = CreateCompatibleDC(0);
    // The bitmap is free for a second context because the first one was given its default bitmap
    // back above. The answer equals the first context's default bitmap, so both contexts start
    // with the same handle.
    EXPECT_EQ(SelectObject(second, bitmap), defaultBitmap);
    EXPECT_FALSE(DeleteObject(defaultBitmap));

    // The second context still holds the bitmap, so it has to go before the bitmap can be deleted.
    DeleteDC(second);
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(ObjectsTest, BitmapGoesIntoMemoryContextsOnlyAndIntoOneAtATime) {
    const HWND window = Window(0, 0, 10, 10);
    const HDC dc = GetDC(window);
    const HDC first = CreateCompatibleDC(dc);
    const HDC second = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    // A window's context refuses a bitmap with 0, and the refusal leaves the bitmap free for the
    // memory context on the next line.
    EXPECT_EQ(SelectObject(dc, bitmap), 0);
    EXPECT_TRUE(SelectObject(first, bitmap));
    EXPECT_EQ(SelectObject(second, bitmap), 0);
    DeleteDC(first);  // lets go of it
    EXPECT_TRUE(SelectObject(second, bitmap));
    DeleteDC(second);
    ReleaseDC(window, dc);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(ObjectsTest, SelectedObjectsAreNotDeletedAndDeletedOnesAreGone) {
    const HDC memory = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    const HBITMAP bitmap = CreateCompatibleBitmap(memory, 3, 3);
    SelectObject(memory, brush);
    const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(bitmap));
    // Putting the earlier objects back is what turns the refused deletions above into successful
    // ones.
    SelectObject(memory, GetStockObject(WHITE_BRUSH));
    SelectObject(memory, previousBitmap);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));

    // Nothing is created between the deletions and these checks, so no new object can have taken
    // over an old handle and made it look alive.
    BITMAP description{};
    EXPECT_EQ(GetObject(bitmap, sizeof description, &description), 0);
    EXPECT_EQ(SelectObject(memory, bitmap), 0);
    EXPECT_EQ(SelectObject(memory, brush), 0);
    EXPECT_FALSE(DeleteObject(bitmap));
    const RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(memory, &r, brush), 0);
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_EQ(SelectObject(memory, memory), 0);  // a context is no object
    DeleteDC(memory);
}

TEST_F(ObjectsTest, GetObjectDescribesABitmapInTheScreensFormat) {
    const HDC memory = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(memory, 48, 30);
    BITMAP description;
    // The pattern shows any field that GetObject leaves unwritten; with a zeroed structure, the
    // zero type and the null bits pointer below would prove nothing.
    std::memset(&description, 0x5A, sizeof description);
    EXPECT_EQ(GetObject(bitmap, sizeof description, &description), static_cast<int16_t>(sizeof(BITMAP)));
    EXPECT_EQ(description.bmType, 0);
    EXPECT_EQ(description.bmWidth, 48);
    EXPECT_EQ(description.bmHeight, 30);
    EXPECT_EQ(description.bmWidthBytes, 48 * 4);
    EXPECT_EQ(description.bmPlanes, 1);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(description.bmBits, nullptr);

    // A short buffer gets the first bytes only; a brush is not described.
    int16_t firstTwo[3] = {-1, -1, -1};
    // Four bytes hold the first two 16-bit fields, the type 0 and the width 48. The third element
    // keeps its -1, which shows that the copy stops at the size asked for.
    EXPECT_EQ(GetObject(bitmap, 4, firstTwo), 4);
    EXPECT_EQ(firstTwo[0], 0);
    EXPECT_EQ(firstTwo[1], 48);
    EXPECT_EQ(firstTwo[2], -1);
    EXPECT_EQ(GetObject(GetStockObject(BLACK_BRUSH), sizeof description, &description), 0);
    EXPECT_EQ(GetObject(bitmap, 0, &description), 0);
    EXPECT_EQ(GetObject(bitmap, sizeof description, nullptr), 0);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(ObjectsTest, MadeObjectsCheckTheirArguments) {
    const HDC memory = CreateCompatibleDC(0);
    EXPECT_EQ(CreateCompatibleBitmap(memory, 0, 4), 0);
    EXPECT_EQ(CreateCompatibleBitmap(memory, 4, -1), 0);
    // Each side fits a 16-bit argument, but at 4 bytes a pixel a row would take 128,000 bytes,
    // more than the 16-bit bmWidthBytes can report.
    EXPECT_EQ(CreateCompatibleBitmap(memory, 32000, 32000), 0);
    // The widest side still reports its row's bytes as a positive 16-bit number; one more is refused.
    const HBITMAP widest = CreateCompatibleBitmap(memory, w16::dib::kMaxSide, 1);
    ASSERT_NE(widest, 0);
    BITMAP wide{};
    ASSERT_EQ(GetObject(widest, sizeof wide, &wide), static_cast<int16_t>(sizeof wide));
    EXPECT_EQ(wide.bmWidthBytes, w16::dib::kMaxSide * 4);
    DeleteObject(widest);
    EXPECT_EQ(CreateCompatibleBitmap(memory, w16::dib::kMaxSide + 1, 1), 0);
    EXPECT_EQ(CreateCompatibleBitmap(memory, 1, w16::dib::kMaxSide + 1), 0);
    EXPECT_EQ(CreatePen(7, 1, 0), 0);
    EXPECT_EQ(CreatePen(-1, 1, 0), 0);

    // A new bitmap is black; a pen of width 0 draws one pixel wide.
    const HBITMAP bitmap = CreateCompatibleBitmap(memory, 4, 4);
    SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 3, 3), RGB(0, 0, 0));
    const HPEN thin = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SelectObject(memory, thin);
    // The end point (4, 1) is left out of the line and lies just past the 4-pixel row, so the line
    // covers columns 0 to 3. Rows 0 and 2 staying black show that width 0 gives a single row.
    MoveTo(memory, 0, 1);
    LineTo(memory, 4, 1);
    EXPECT_EQ(GetPixel(memory, 2, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 2, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(memory, 2, 2), RGB(0, 0, 0));
    // The pen and the bitmap are still selected here, so the context is deleted first; otherwise
    // both deletions would be refused.
    DeleteDC(memory);
    DeleteObject(thin);
    DeleteObject(bitmap);
}

}  // namespace
