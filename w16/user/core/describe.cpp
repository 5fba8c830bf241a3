/*
 * Writes the state of the window system as one JSON text: screen and monitors, active, focus and
 * capture windows, cursor, resource counts, then the windows. The helpers append to a single
 * string that is passed down by reference, so the order of the calls is the order of the output,
 * and each piece supplies its own separators. The windows come out as a flat list, each parent
 * before its children, and the tree is read back from the "parent" handles. Button check states
 * are asked for by message, so window procedures run while the text is being built.
 */
#include <dirent.h>

#include <string>

#include "w16/gdi/dc.h"
#include "w16/gdi/objects.h"
#include "w16/kernel/cp932.h"
#include "w16/kernel/procinstance.h"
#include "w16/user/core/cursor.h"
#include "w16/user/core/describe.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/monitors.h"
#include "w16/user/core/timer.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/dialog.h"
#include "w16/user/menus/menu.h"
#include "w16/winnls/ime.h"

namespace w16::user {

namespace {

// Takes UTF-8, so code page 932 text goes through cp932::ToUtf8 first. Bytes from 0x80 up pass
// unchanged, which keeps multi-byte characters whole.
void AppendString(std::string& out, const std::string& utf8) {
    out += '"';
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendHandle(std::string& out, HWND h) { out += h ? std::to_string(h) : "null"; }

// Appended piece by piece: GCC 12 takes a text joined with + here for an overlapping copy.
void AppendRect(std::string& out, const Rect& r) {
    out += '[';
    out += std::to_string(r.left);
    out += ", ";
    out += std::to_string(r.top);
    out += ", ";
    out += std::to_string(r.right);
    out += ", ";
    out += std::to_string(r.bottom);
    out += ']';
}

bool IsClass(const Window& w, const char* name) {
    return w.windowClass && lstrcmpi(w.windowClass->name.c_str(), name) == 0;
}

// The text as the window shows it: a password field's as its stars, so that no dump holds a password.
std::string ShownText(const Window& w) {
    // The class is tested along with the bit because the low style bits mean something different
    // in each window class.
    if (!IsClass(w, "edit") || !(w.style & ES_PASSWORD)) return cp932::ToUtf8(w.text);
    size_t characters = 0;
    // Steps by character, not by byte, so a double-byte character followed by one letter, three
    // bytes, gives two stars.
    for (size_t i = 0; i < w.text.size(); i += cp932::CharBytes(w.text, i)) ++characters;
    return std::string(characters, '*');
}

// A window's system menu as it would show: each item's command, text and whether it is greyed.
void AppendSystemMenu(std::string& out, HWND window) {
    // Starts with a comma, so it can only follow a member already written in the same object.
    out += ", \"systemMenu\": [";
    bool first = true;
    for (const MenuItem& item : SystemMenuOf(window).items) {
        if (!first) out += ", ";
        first = false;
        out += "{\"command\": " + std::to_string(item.command) + ", \"text\": ";
        AppendString(out, cp932::ToUtf8(item.text));
        out += ", \"grayed\": " + std::string(item.Grayed() ? "true" : "false") + "}";
    }
    out += "]";
}

// The caller's flag goes through the whole recursion, so just the first window of the entire list
// goes without a comma before it.
void AppendWindow(std::string& out, const Window& w, bool& first) {
    if (!first) out += ",\n";
    first = false;
    const Rect r = ScreenRect(w);
    const Rect c = ClientScreenRect(w);
    out += "    {\"handle\": " + std::to_string(w.handle) + ", \"class\": ";
    AppendString(out, w.windowClass ? w.windowClass->name : "");
    // The cast shows an id of 0xFFFF as -1.
    out += ", \"id\": " + std::to_string(static_cast<int16_t>(w.id)) + ", \"text\": ";
    AppendString(out, ShownText(w));
    out += ", \"style\": " + std::to_string(w.style) + ", \"exStyle\": " + std::to_string(w.exStyle);
    out += ", \"topmost\": " + std::string((w.exStyle & WS_EX_TOPMOST) ? "true" : "false");
    out += ", \"rect\": ";
    AppendRect(out, r);
    out += ", \"client\": ";
    AppendRect(out, c);
    out += ", \"visible\": " + std::string(ReallyVisible(w) ? "true" : "false");
    out += ", \"enabled\": " + std::string((w.style & WS_DISABLED) ? "false" : "true");
    out += ", \"focus\": " + std::string(GetFocus() == w.handle ? "true" : "false");
    out += ", \"active\": " + std::string(GetActiveWindow() == w.handle ? "true" : "false");
    out += ", \"check\": ";
    if (IsClass(w, "button"))
        out += std::to_string(SendMessage(w.handle, BM_GETCHECK, 0, 0));
    else
        out += "null";
    if (const DialogState* d = FindDialog(w.handle)) out += ", \"defaultId\": " + std::to_string(d->defaultId);
    if (!w.parent && (w.style & WS_SYSMENU)) AppendSystemMenu(out, w.handle);
    if (w.handle == OpenMenuPopup()) out += ", \"selected\": " + std::to_string(OpenMenuSelection());
    out += ", \"parent\": ";
    AppendHandle(out, w.parent);
    out += ", \"owner\": ";
    AppendHandle(out, w.owner);
    out += "}";
    // The object is closed before the children are written, which makes them its neighbours in the
    // list and not nested in it. A handle that Find no longer knows is skipped.
    for (HWND child : w.children)
        if (const Window* cw = Find(child)) AppendWindow(out, *cw, first);
}

// The process's open file descriptors, less the one that reads the list.
long OpenFileCount() {
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return -1;
    long count = 0;
    // Skips the "." and ".." entries; descriptors are named by number.
    while (const dirent* entry = readdir(folder))
        if (entry->d_name[0] != '.') ++count;
    closedir(folder);
    // Reading the folder holds a descriptor of its own: with 0, 1 and 2 open the loop counts 4,
    // and 3 is returned.
    return count - 1;
}

// What a program holds of the platform's resources: a count that grows over a long run is a leak.
void AppendCounts(std::string& out) {
    out += "  \"counts\": {\"windows\": " + std::to_string(LiveWindowCount()) +
           ", \"timers\": " + std::to_string(LiveTimerCount()) + ", \"dcs\": " + std::to_string(gdi::LiveDcCount()) +
           ", \"gdiObjects\": " + std::to_string(gdi::LiveObjectCount()) +
           ", \"procInstances\": " + std::to_string(LiveProcInstanceCount()) +
           ", \"fds\": " + std::to_string(OpenFileCount()) + "},\n";
}

}  // namespace

std::string DescribeWindowTree() {
    std::string out = "{\n";
    const Rect s = ScreenBounds();
    POINT p;
    // Fills both fields even without a display, where it gives 0, 0.
    GetCursorPos(&p);
    out += "  \"screen\": {\"width\": " + std::to_string(s.right) + ", \"height\": " + std::to_string(s.bottom) +
           ", \"monitors\": [";
    bool firstMonitor = true;
    for (const Rect& m : ScreenMonitors()) {
        if (!firstMonitor) out += ", ";
        firstMonitor = false;
        AppendRect(out, m);
    }
    out += "]},\n";
    out += "  \"active\": ";
    AppendHandle(out, GetActiveWindow());
    out += ",\n  \"focus\": ";
    AppendHandle(out, GetFocus());
    out += ",\n  \"capture\": ";
    AppendHandle(out, GetCapture());
    out += ",\n  \"cursor\": {\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) +
           ", \"visible\": " + std::string(CurrentCursor() ? "true" : "false") + "},\n";
    out += "  \"ime\": " + std::string(winnls::ImeEnabled() ? "true" : "false") + ",\n";
    AppendCounts(out);
    out += "  \"windows\": [\n";
    bool first = true;
    for (HWND top : TopLevelWindows())
        if (const Window* w = Find(top)) AppendWindow(out, *w, first);
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace w16::user
