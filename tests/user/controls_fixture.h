// The standard controls in a plain top-level window of the tests' own on the headless screen: the window at
// the screen's top left, so that client and screen coordinates agree, recording what its controls tell it.
#pragma once

#include <string>
#include <vector>

#include "system_font_width.h"
#include "user_fixture.h"

namespace usertest {

inline constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0x808080, kFace = 0xC0C0C0, kNavy = 0x000080;

class ControlsTest : public UserTest {
protected:
    void Open(const std::string& script, int width = 400, int height = 300) {
        Start(script);
        parent_ = Popup(0, 0, width, height);
        Settle();
    }

    // A visible child of the window; `text` in code page 932.
    HWND Control(const char* cls, const std::string& text, DWORD style, int x, int y, int width, int height,
                 int id = 10) {
        const HWND c = CreateWindow(cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, static_cast<int16_t>(x),
                                    static_cast<int16_t>(y), static_cast<int16_t>(width), static_cast<int16_t>(height),
                                    parent_, static_cast<HMENU>(id), w16::kProgramInstance, nullptr);
        EXPECT_NE(c, 0) << cls;
        Settle();
        return c;
    }

    // Dispatches whatever is ready, paints included, without letting the script's time pass.
    static void Settle() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    }

    uint32_t At(int x, int y) { return Display().Screen().Pixel(x, y); }
    // How many pixels of the rectangle have the colour.
    int Count(const RECT& r, uint32_t colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == colour;
        return n;
    }
    // The pixels of a rectangle, to compare two drawings.
    std::vector<uint32_t> Pixels(const RECT& r) {
        std::vector<uint32_t> p;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) p.push_back(At(x, y));
        return p;
    }

    // The notifications that reached the window from `control`, in order; each must name the control.
    std::vector<WORD> Notes(HWND control) {
        std::vector<WORD> codes;
        for (const Received& r : Of(WM_COMMAND)) {
            if (r.window != parent_ || static_cast<HWND>(LOWORD(r.lParam)) != control) continue;
            EXPECT_EQ(r.wParam, GetWindowWord(control, GWW_ID));
            codes.push_back(HIWORD(r.lParam));
        }
        return codes;
    }

    std::string Text(HWND control) {
        char buffer[256] = {};
        GetWindowText(control, buffer, sizeof buffer);
        return buffer;
    }

    HWND parent_ = 0;
};

}  // namespace usertest
