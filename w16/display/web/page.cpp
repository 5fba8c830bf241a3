/*
 * Carries calls from the C++ program to the page's JavaScript object and brings the answers back.
 * The w16_page_ functions have JavaScript bodies that see pointers as byte offsets into the
 * program's memory; the functions of the page namespace wrap them in C++ types and lend them
 * buffers on the stack for what they return. Wait and KeepSettings suspend the program until the
 * page's promise settles, while the other calls run straight through.
 */
#include "w16/display/web/page.h"

#include <emscripten.h>

// Module.w16Page is the page's side of each call (page.js), given to the program when the page starts it. The
// calls' bodies are JavaScript, kept out of the C++ layout.
// clang-format off
EM_JS(void, w16_page_open, (int saver, int32_t* out), {
    const o = Module.w16Page.open(saver !== 0);
    HEAP32.set([o.width, o.height, o.scale, o.virtualClock ? 1 : 0, o.cursor ? 1 : 0, o.cursor ? o.cursor.x : 0,
                o.cursor ? o.cursor.y : 0], out >> 2);
});
EM_JS(void, w16_page_fill, (int x, int y, int w, int h, uint32_t colour), {
    Module.w16Page.fill(x, y, w, h, colour);
});
// The page gets a view of the program's memory, not a copy, so pixels it needs after the call must
// be copied. Rows follow each other without a gap: 16 × 8 pixels are 512 bytes.
EM_JS(void, w16_page_put, (int x, int y, int w, int h, const uint8_t* rgba), {
    Module.w16Page.put(x, y, w, h, HEAPU8.subarray(rgba, rgba + w * h * 4));
});
// The shifts turn byte addresses into indexes of 4-byte and 8-byte elements. With nothing to
// report, none of the outputs is written.
EM_JS(int, w16_page_next, (int32_t* fields, char* text, int size, double* time), {
    const r = Module.w16Page.next();
    if (!r) return 0;
    HEAP32.set([r.kind, r.modifiers, r.x, r.y, r.button, r.dx, r.dy, r.letter], fields >> 2);
    stringToUTF8(r.text, text, size);
    HEAPF64[time >> 3] = r.time;
    return 1;
});
EM_ASYNC_JS(void, w16_page_wait, (double timeout), { await Module.w16Page.wait(timeout); });
EM_JS(double, w16_page_clock, (), { return performance.now(); });
EM_JS(double, w16_page_take_time, (), { return Module.w16Page.takeTime(); });
EM_JS(void, w16_page_cursor, (int visible), { Module.w16Page.cursor(visible !== 0); });
EM_JS(void, w16_page_ime, (int on), { Module.w16Page.ime(on !== 0); });
EM_JS(void, w16_page_title, (const char* utf8), { Module.w16Page.title(UTF8ToString(utf8)); });
// An empty or missing reason means success. String() lets the page give an error object as well as
// text.
EM_ASYNC_JS(int, w16_page_keep, (char* error, int size), {
    const reason = await Module.w16Page.keepSettings();
    if (!reason) return 1;
    stringToUTF8(String(reason), error, size);
    return 0;
});
// clang-format on

namespace w16::display::web::page {

namespace {

// The longest text one report carries; the page cuts longer text into reports of at most 256 characters.
constexpr int kTextBytes = 1024;
// Must match the number of values that w16_page_open writes, as that call is not told the array's
// size.
constexpr int kOpeningFields = 7;
constexpr int kReasonBytes = 256;

}  // namespace

// The order of `out` is the order in w16_page_open. An unknown cursor comes as 0, 0, so
// cursorKnown must be asked before the position is used.
Opening Open(Mode mode) {
    int32_t out[kOpeningFields] = {};
    w16_page_open(mode == Mode::Saver ? 1 : 0, out);
    Opening o;
    o.width = out[0];
    o.height = out[1];
    o.scale = out[2];
    o.virtualClock = out[3] != 0;
    o.cursorKnown = out[4] != 0;
    o.cursorX = out[5];
    o.cursorY = out[6];
    return o;
}

void Fill(int x, int y, int width, int height, uint32_t colour) { w16_page_fill(x, y, width, height, colour); }

void Put(int x, int y, int width, int height, const uint8_t* rgba) { w16_page_put(x, y, width, height, rgba); }

// False leaves `report` and `time` as they were.
bool Next(PageReport& report, double& time) {
    int32_t fields[PageReport::kFields] = {};
    char text[kTextBytes] = {};
    if (!w16_page_next(fields, text, kTextBytes, &time)) return false;
    report = PageReport::FromFields(fields, text);
    return true;
}

void Wait(double timeout) { w16_page_wait(timeout); }

double Clock() { return w16_page_clock(); }

double TakeGivenTime() { return w16_page_take_time(); }

void ShowCursor(bool visible) { w16_page_cursor(visible); }

void EnableIme(bool enable) { w16_page_ime(enable); }

void SetTitle(const std::string& utf8) { w16_page_title(utf8.c_str()); }

// `error` may be null and is left alone on success. A reason longer than the buffer is cut to fit,
// with its terminator.
bool KeepSettings(std::string* error) {
    char reason[kReasonBytes] = {};
    if (w16_page_keep(reason, kReasonBytes)) return true;
    if (error) *error = std::string("the browser did not keep the settings: ") + reason;
    return false;
}

}  // namespace w16::display::web::page
