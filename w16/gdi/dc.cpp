// The device-context table: window, screen and memory contexts; and the selection of objects into them.
#include "w16/gdi/dc.h"

#include <memory>
#include <vector>

#include "w16/gdi/context.h"
#include "w16/gdi/screen.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/handle_table.h"

namespace w16::gdi {

namespace {

// A released context stays in the table, closed, and is opened again by a later GetDC or
// CreateCompatibleDC: taking and releasing one in every animation step then allocates nothing. Closed
// contexts wait in a ring, oldest first, and are reused only once kReuseAfter of them wait, so that a stale
// handle keeps failing for at least that many openings.
constexpr size_t kReuseAfter = 16;

// Both are set by AttachScreen and not owned here. While screen is null, no window or screen
// context can be opened or resolved.
display::Display* screen = nullptr;
WindowViews* windows = nullptr;

// The table keeps open and closed contexts alike. The closed ones also have their handles in the
// ring, which starts at firstClosed and holds closedCount entries.
struct Contexts {
    HandleTable<Dc> table{handles::kDeviceContexts};
    // The objects that every new context holds.
    uint16_t whiteBrush = StockHandle(WHITE_BRUSH);
    uint16_t blackPen = StockHandle(BLACK_PEN);
    uint16_t systemFont = StockHandle(SYSTEM_FONT);
    Object* whiteBrushObject = FindObject(whiteBrush);
    Object* blackPenObject = FindObject(blackPen);
    Object* systemFontObject = FindObject(systemFont);
    // One slot for each handle the table may hold. A handle enters the ring once per closing and
    // leaves it on reopening, so the ring cannot overflow.
    std::vector<uint16_t> closed = std::vector<uint16_t>(handles::kDeviceContexts.count);
    size_t firstClosed = 0;
    size_t closedCount = 0;
    size_t open = 0;
};

// Built on first use, so the stock objects are looked up then and not during static
// initialisation.
Contexts& TheContexts() {
    static Contexts contexts;
    return contexts;
}

// selections counts the context slots that hold an object; each Hold needs one matching Drop.
void Hold(Object* object) {
    if (object) ++object->selections;
}
void Drop(Object* object) {
    if (object) --object->selections;
}

// Puts a brush or pen into a context's slot, holding the new one and letting go of the old; answers the old.
uint16_t Replace(uint16_t& slotHandle, Object*& slot, uint16_t handle, Object* object) {
    const uint16_t previous = slotHandle;
    // Putting the same object in again lowers and raises its count, which leaves it as it was.
    Drop(slot);
    slotHandle = handle;
    slot = object;
    Hold(object);
    return previous;
}

// Sets every field to its default, keeping the vectors' storage.
void Reset(Dc& dc, Dc::Kind kind, uint16_t window) {
    dc.kind = kind;
    dc.window = window;
    dc.generation = 0;
    dc.viewValid = false;
    dc.narrowed = false;
    dc.visible = nullptr;
    dc.extra.clear();
    dc.clip.clear();
    dc.originX = dc.originY = 0;
    dc.bounds = {};
    dc.bitmapHandle = 0;
    dc.bitmap = nullptr;
    // The old slots are overwritten without a Drop, so Reset is only for a new context or one that
    // Close has already emptied.
    const Contexts& contexts = TheContexts();
    dc.brushHandle = contexts.whiteBrush;
    dc.brush = contexts.whiteBrushObject;
    dc.penHandle = contexts.blackPen;
    dc.pen = contexts.blackPenObject;
    dc.fontHandle = contexts.systemFont;
    Hold(dc.brush);
    Hold(dc.pen);
    Hold(contexts.systemFontObject);
    dc.textColour = RGB(0, 0, 0);
    dc.backgroundColour = RGB(255, 255, 255);
    dc.backgroundMode = OPAQUE;
    dc.mapMode = MM_TEXT;
    dc.windowOrgX = dc.windowOrgY = 0;
    dc.windowExtX = dc.windowExtY = 1;
    dc.viewportOrgX = dc.viewportOrgY = 0;
    dc.viewportExtX = dc.viewportExtY = 1;
    dc.positionX = dc.positionY = 0;
}

// The bitmap must not be null, as its size becomes the context's bounds. The old bitmap's heldBy
// is cleared here, but the new one's is left to the caller, which knows the context's handle.
void SelectBitmap(Dc& dc, uint16_t handle, Object* bitmap) {
    if (dc.bitmap) {
        Drop(dc.bitmap);
        if (!dc.bitmap->stock) dc.bitmap->heldBy = 0;
    }
    dc.bitmapHandle = handle;
    dc.bitmap = bitmap;
    Hold(bitmap);
    dc.bounds = {0, 0, bitmap->width, bitmap->height};
}

// Only gives back the counts and the bitmap's heldBy; the handles and pointers stay in the closed
// context until Reset replaces them.
void Unselect(Dc& dc) {
    Drop(dc.brush);
    Drop(dc.pen);
    // The context keeps no pointer to its font, so the object is found again by its handle.
    Drop(FindObject(dc.fontHandle));
    if (dc.bitmap) {
        Drop(dc.bitmap);
        if (!dc.bitmap->stock) dc.bitmap->heldBy = 0;
    }
}

// Opens the oldest closed context, or a new one while few are closed; 0 when every context is open.
uint16_t Open(Dc::Kind kind, uint16_t window, Dc*& dc) {
    Contexts& contexts = TheContexts();
    const bool full = contexts.table.Count() >= handles::kDeviceContexts.count;
    uint16_t handle;
    // With 15 contexts waiting and room in the table, a new one is added; with 16, the oldest is
    // reused. A full table reuses the oldest even if it is the only one waiting.
    if (contexts.closedCount >= kReuseAfter || (full && contexts.closedCount > 0)) {
        handle = contexts.closed[contexts.firstClosed];
        contexts.firstClosed = (contexts.firstClosed + 1) % handles::kDeviceContexts.count;
        --contexts.closedCount;
    } else {
        handle = full ? 0 : contexts.table.Add(std::make_unique<Dc>());
        if (!handle) return 0;
    }
    dc = contexts.table.Find(handle);
    Reset(*dc, kind, window);
    dc->open = true;
    ++contexts.open;
    return handle;
}

// The handle must be that of an open context: closing it twice would lower the counts twice and
// put it into the ring twice.
void Close(uint16_t handle) {
    Contexts& contexts = TheContexts();
    Dc* dc = contexts.table.Find(handle);
    Unselect(*dc);
    dc->open = false;
    --contexts.open;
    // The new entry goes just behind the last one: with firstClosed 5 and closedCount 2 it takes
    // slot 7, wrapped at the ring's size.
    contexts.closed[(contexts.firstClosed + contexts.closedCount++) % handles::kDeviceContexts.count] = handle;
}

void TakeView(Dc& dc, uint32_t generation) {
    // Noted before the lookup, so that a window that is gone is not searched for again until the
    // generation changes.
    dc.generation = generation;
    WindowView view;
    dc.viewValid = windows->Find(dc.window, view);
    if (!dc.viewValid) return;
    dc.originX = view.originX;
    dc.originY = view.originY;
    dc.visible = view.visible;
    if (!dc.narrowed) return;
    // Cleared before the test below, so that a window with no visible list ends with nothing to
    // draw on, not with its former clip.
    dc.clip.clear();
    if (!dc.visible) return;
    for (const display::Rect& v : *dc.visible) {
        for (const display::Rect& e : dc.extra) {
            // A visible {0, 0, 10, 10} and an extra {5, 5, 20, 20} give {5, 5, 10, 10}. As both
            // lists are disjoint, so are the parts.
            const display::Rect part = raster::Intersect(v, e);
            if (!part.Empty()) dc.clip.push_back(part);
        }
    }
}

HDC OpenWindowDc(HWND window, const std::vector<display::Rect>* clip) {
    if (!screen) return 0;
    if (window == 0) {
        // Window 0 means the whole screen, with a fixed clip and no view to follow.
        return GetScreenDC(0, 0, {screen->Screen().Bounds()});
    }
    if (!windows) return 0;
    Dc* dc = nullptr;
    const uint16_t handle = Open(Dc::Kind::Window, window, dc);
    if (!handle) return 0;
    // Must come before TakeView, which works out the narrowed clip from these rectangles.
    if (clip) {
        dc->narrowed = true;
        dc->extra.assign(clip->begin(), clip->end());
    }
    TakeView(*dc, windows->Generation());
    if (!dc->viewValid) {
        Close(handle);  // no such window
        return 0;
    }
    return handle;
}

}  // namespace

Dc* FindDc(uint16_t handle) {
    // A closed context is still in the table, so finding it is not enough.
    Dc* dc = TheContexts().table.Find(handle);
    return dc && dc->open ? dc : nullptr;
}

bool Resolve(Dc& dc, Target& target) {
    switch (dc.kind) {
        case Dc::Kind::Memory:
            target.surface = dc.bitmap->Pixels();
            target.screen = nullptr;
            target.clip = raster::Clip(&dc.bounds, 1);
            target.originX = target.originY = 0;
            return true;
        case Dc::Kind::Screen:
            if (!screen) return false;
            target.screen = &screen->Screen();
            target.clip = dc.clip;
            target.originX = dc.originX;
            target.originY = dc.originY;
            return true;
        case Dc::Kind::Window: {
            if (!screen || !windows) return false;
            const uint32_t generation = windows->Generation();
            // The window is looked up again only when the generation has moved on; otherwise the
            // stored origin and rectangles still serve.
            if (generation != dc.generation) TakeView(dc, generation);
            if (!dc.viewValid) return false;
            target.screen = &screen->Screen();
            // A window with no visible list gets an empty clip, and the call still succeeds:
            // drawing then changes nothing.
            if (dc.narrowed)
                target.clip = dc.clip;
            else if (dc.visible)
                target.clip = *dc.visible;
            else
                target.clip = {};
            target.originX = dc.originX;
            target.originY = dc.originY;
            return true;
        }
    }
    return false;
}

void Report(const Target& target, const display::Rect& touched) {
    if (target.screen && !touched.Empty() && screen) screen->Damage(touched);
}

display::Rect FillArea(const Target& target, const display::Rect& area, uint32_t colour) {
    if (!target.screen) return raster::Fill(target.surface, target.clip, area, colour);
    // The clip of a screen context may reach past the screen, so the area is cut to the screen
    // first.
    const display::Rect inside = raster::Intersect(area, target.screen->Bounds());
    display::Rect touched;
    for (const display::Rect& c : target.clip) {
        const display::Rect part = raster::Intersect(inside, c);
        if (part.Empty()) continue;
        target.screen->Fill(part, colour);
        // The answer is a bounding box and may hold unpainted pixels: parts {0, 0, 10, 10} and
        // {20, 0, 30, 10} give {0, 0, 30, 10}.
        touched = raster::Union(touched, part);
    }
    return touched;
}

bool ReadPixel(const Target& target, int x, int y, uint32_t& value) {
    if (!target.screen) return raster::Pixel(target.surface, target.clip, x, y, value);
    // Tested apart from the clip, which may include points outside the screen. On false, value is
    // left as it was.
    if (x < 0 || y < 0 || x >= target.screen->Width() || y >= target.screen->Height()) return false;
    for (const display::Rect& c : target.clip) {
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
            value = target.screen->Pixel(x, y);
            return true;
        }
    }
    return false;
}

HDC GetDCEx(HWND window, const std::vector<display::Rect>* clip) {
    // OpenWindowDc would ignore the clip for window 0 and hand out the whole screen, so the pair
    // is refused.
    if (window == 0 && clip) return 0;
    return OpenWindowDc(window, clip);
}

HDC GetScreenDC(int originX, int originY, const std::vector<display::Rect>& clip) {
    if (!screen) return 0;
    Dc* dc = nullptr;
    // The context is stored with window 0, which is what ReleaseDC compares with.
    const uint16_t handle = Open(Dc::Kind::Screen, 0, dc);
    if (!handle) return 0;
    dc->originX = originX;
    dc->originY = originY;
    dc->clip.assign(clip.begin(), clip.end());
    return handle;
}

// Counts open contexts, not table entries, since closed ones stay in the table.
size_t LiveDcCount() { return TheContexts().open; }

void AttachScreen(display::Display* display, WindowViews* views) {
    screen = display;
    windows = views;
}

}  // namespace w16::gdi

using namespace w16::gdi;

HDC GetDC(HWND window) { return OpenWindowDc(window, nullptr); }

int16_t ReleaseDC(HWND window, HDC handle) {
    Dc* dc = FindDc(handle);
    // The window must be the one the context was opened for, and 0 for a screen context; otherwise
    // nothing is closed.
    if (!dc || dc->kind == Dc::Kind::Memory || dc->window != window) return 0;
    Close(handle);
    return 1;
}

HDC CreateCompatibleDC(HDC handle) {
    // The given context is only checked, and 0 is accepted; none of its state is passed on to the
    // new one.
    if (handle != 0 && !FindDc(handle)) return 0;
    Dc* dc = nullptr;
    const uint16_t created = Open(Dc::Kind::Memory, 0, dc);
    // A memory context holds a bitmap from the start, and selecting another only replaces it, so
    // Resolve can use dc.bitmap without a null test.
    if (created) SelectBitmap(*dc, DefaultBitmap(), FindObject(DefaultBitmap()));
    return created;
}

BOOL DeleteDC(HDC handle) {
    Dc* dc = FindDc(handle);
    // Window and screen contexts are released, not deleted.
    if (!dc || dc->kind != Dc::Kind::Memory) return FALSE;
    Close(handle);
    return TRUE;
}

// Answers the handle that was in the slot before, so that the caller can select it back, or 0 when
// nothing was changed.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle) {
    Dc* dc = FindDc(handle);
    Object* object = FindObject(objectHandle);
    if (!dc || !object) return 0;
    uint16_t previous = 0;
    switch (object->kind) {
        case ObjectKind::Bitmap:
            if (dc->kind != Dc::Kind::Memory) return 0;
            // Without this test, selecting a context's own bitmap again would fail below, because
            // its heldBy is already set.
            if (object == dc->bitmap) return objectHandle;
            // A bitmap lives in one memory context at a time; the default one is shared by all.
            if (!object->stock && object->heldBy != 0) return 0;
            previous = dc->bitmapHandle;
            SelectBitmap(*dc, objectHandle, object);
            // Stock bitmaps are left unmarked, which lets several contexts hold one at the same
            // time.
            if (!object->stock) object->heldBy = handle;
            return previous;
        case ObjectKind::Brush: return Replace(dc->brushHandle, dc->brush, objectHandle, object);
        case ObjectKind::Pen: return Replace(dc->penHandle, dc->pen, objectHandle, object);
        case ObjectKind::Font:
            previous = dc->fontHandle;
            Drop(FindObject(previous));
            dc->fontHandle = objectHandle;
            Hold(object);
            return previous;
    }
    return 0;
}
