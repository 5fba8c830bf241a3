// The object table, the stock objects and the calls that make, describe and delete objects.
#include "w16/gdi/objects.h"

#include <w16/w16.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "w16/formats/dib_format.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/handle_table.h"

namespace w16::gdi {

namespace {

// Resolves 16-bit handles to objects held in two stores. Stock objects sit in a fixed array,
// addressed by the handle's offset in its range and built on first use; made objects live in a
// handle table that owns them. The creation calls fill in an object and pass it to AddObject,
// whose handle later comes back through FindObject. Deletion relies on the stock flag and the
// selection count kept in each object.
constexpr int kDefaultBitmapIndex = 0x11;

struct Stock {
    std::array<Object, handles::kStockObjects.count> objects;
    // Marks the slots that the constructor filled; the others hold a default Object, which would
    // otherwise pass for a brush.
    std::array<bool, handles::kStockObjects.count> present{};

    void Brush(int index, uint32_t pixel, bool hollow = false) { Put(index, ObjectKind::Brush, pixel, hollow); }
    void Pen(int index, uint32_t pixel, bool hollow = false) { Put(index, ObjectKind::Pen, pixel, hollow); }
    Object& Put(int index, ObjectKind kind, uint32_t pixel = 0, bool hollow = false) {
        Object& o = objects[index];
        o.kind = kind;
        o.stock = true;
        o.colour = pixel;
        o.hollow = hollow;
        present[index] = true;
        return o;
    }

    Stock() {
        Brush(WHITE_BRUSH, 0xFFFFFF);
        Brush(LTGRAY_BRUSH, 0xC0C0C0);
        Brush(GRAY_BRUSH, 0x808080);
        Brush(DKGRAY_BRUSH, 0x404040);
        Brush(BLACK_BRUSH, 0x000000);
        Brush(NULL_BRUSH, 0, true);
        Pen(WHITE_PEN, 0xFFFFFF);
        Pen(BLACK_PEN, 0x000000);
        Pen(NULL_PEN, 0, true);
        Put(SYSTEM_FONT, ObjectKind::Font);
        Object& bitmap = Put(kDefaultBitmapIndex, ObjectKind::Bitmap);
        bitmap.width = 1;
        bitmap.height = 1;
        bitmap.bitsPixel = 1;
        // One 32-bit element even though the bitmap reports 1 bit per pixel: storage is in the
        // screen's format whatever bitsPixel says.
        bitmap.pixels.assign(1, 0);
    }
};

Stock& TheStock() {
    static Stock stock;
    return stock;
}

HandleTable<Object>& Made() {
    static HandleTable<Object> table(handles::kMadeObjects);
    return table;
}

uint16_t MakeBrushOrPen(ObjectKind kind, uint32_t pixel, bool hollow, int width) {
    auto object = std::make_unique<Object>();
    object->kind = kind;
    object->colour = pixel;
    object->hollow = hollow;
    object->penWidth = width;
    return AddObject(std::move(object));
}

}  // namespace

size_t LiveObjectCount() { return Made().Count(); }

Object* FindObject(uint16_t handle) {
    if (handles::kStockObjects.Holds(handle)) {
        Stock& stock = TheStock();
        const int index = handle - handles::kStockObjects.first;
        // An index inside the range but never filled gives null, just as an unknown handle should.
        return stock.present[index] ? &stock.objects[index] : nullptr;
    }
    return Made().Find(handle);
}

uint16_t AddObject(std::unique_ptr<Object> object) { return Made().Add(std::move(object)); }

uint16_t DefaultBitmap() { return handles::kStockObjects.first + kDefaultBitmapIndex; }

uint16_t StockHandle(int index) {
    // The range test must come before the lookup in present. The default bitmap is refused
    // although it is present, so GetStockObject(0x11) returns 0 and DefaultBitmap() hands out that
    // handle instead.
    if (index < 0 || index >= handles::kStockObjects.count || index == kDefaultBitmapIndex ||
        !TheStock().present[index])
        return 0;
    return static_cast<uint16_t>(handles::kStockObjects.first + index);
}

std::unique_ptr<Object> MakeBitmap(int width, int height) {
    // The pixel limit is inclusive: 8192 x 4096 is exactly 33554432 and passes this test if the
    // side limit allows it.
    if (width < 1 || height < 1 || width > dib::kMaxSide || height > dib::kMaxSide ||
        static_cast<long>(width) * height > kMaxBitmapPixels)
        return nullptr;
    auto bitmap = std::make_unique<Object>();
    bitmap->kind = ObjectKind::Bitmap;
    bitmap->width = width;
    bitmap->height = height;
    try {
        bitmap->pixels.assign(static_cast<size_t>(width) * height, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return bitmap;
}

}  // namespace w16::gdi

using namespace w16::gdi;

HGDIOBJ GetStockObject(int16_t index) { return StockHandle(index); }

// ToPixel swaps the outer bytes, so red 0x000000FF is stored as 0x00FF0000.
HBRUSH CreateSolidBrush(COLORREF color) { return MakeBrushOrPen(ObjectKind::Brush, ToPixel(color), false, 0); }

HPEN CreatePen(int16_t style, int16_t width, COLORREF color) {
    // The dashed styles (1 to 4) and the inside frame (6) are drawn solid.
    if (style < PS_SOLID || style > 6) return 0;
    // A null pen is stored as hollow. A negative width such as -3 becomes 0, which means one pixel
    // at any mapping.
    return MakeBrushOrPen(ObjectKind::Pen, ToPixel(color), style == PS_NULL, std::max<int>(width, 0));
}

BOOL DeleteObject(HGDIOBJ handle) {
    Object* object = FindObject(handle);
    // An object still selected into a device context stays: that context would draw with freed memory.
    if (!object || object->stock || object->selections > 0) return FALSE;
    Made().Remove(handle);
    return TRUE;
}

// Describes bitmaps only; other kinds return 0. Row bytes round up to whole words: the 1-pixel
// monochrome bitmap gives (1 + 15) / 16 * 2 = 2, and 10 pixels at 32 bits give 40.
int16_t GetObject(HGDIOBJ handle, int16_t size, LPVOID buffer) {
    Object* object = FindObject(handle);
    if (!object || object->kind != ObjectKind::Bitmap || size <= 0 || !buffer) return 0;
    BITMAP description{};
    description.bmType = 0;
    description.bmWidth = static_cast<int16_t>(object->width);
    description.bmHeight = static_cast<int16_t>(object->height);
    // Rows of the platform's bitmaps are a whole number of 16-bit words.
    description.bmWidthBytes = static_cast<int16_t>((object->width * object->bitsPixel + 15) / 16 * 2);
    description.bmPlanes = 1;
    description.bmBitsPixel = object->bitsPixel;
    description.bmBits = nullptr;
    // A short buffer gets only the leading bytes of the structure, and the return value is the
    // number copied: size 4 copies and returns 4.
    const int16_t bytes = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(size), sizeof(BITMAP)));
    std::memcpy(buffer, &description, static_cast<size_t>(bytes));
    return bytes;
}
