// Clipping: what a window in front covers of the one behind, what it uncovers when it goes, and the frames of
// children, which their parent paints over.
#include "user_fixture.h"

#include "w16/user/core/visible.h"

namespace usertest {
namespace {

class Clipping : public UserTest {};

TEST_F(Clipping, WindowInFrontClipsTheViewOfTheOneBehind) {
    Start("");
    const HWND back = Popup(0, 0, 200, 200);
    const HWND front = Popup(50, 50, 50, 50, WS_EX_TOPMOST);
    w16::gdi::WindowView view;
    ASSERT_TRUE(w16::user::WindowViews().Find(back, view));
    int area = 0;
    for (const auto& r : *view.visible) area += (r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 200 * 200 - 50 * 50);
    for (const auto& r : *view.visible) EXPECT_FALSE(r.left < 100 && r.right > 50 && r.top < 100 && r.bottom > 50);

    // Once the front window goes, what it covered needs painting, with the background erased.
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    received.clear();
    DestroyWindow(front);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    EXPECT_EQ(m.hwnd, back);
    DispatchMessage(&m);
    ASSERT_EQ(Of(WM_ERASEBKGND).size(), 1u);
    ASSERT_TRUE(w16::user::WindowViews().Find(back, view));
    area = 0;
    for (const auto& r : *view.visible) area += (r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 200 * 200);
}

TEST_F(Clipping, ABorderedChildDrawsItsBorderAgainAfterItsParentHasPainted) {
    Start("");
    // The parent is shown after its child, as a dialog is: it paints its whole client area first.
    WNDCLASS white{};
    white.lpfnWndProc = DefWindowProc;
    white.hbrBackground = GetStockObject(WHITE_BRUSH);
    white.lpszClassName = "White";
    ASSERT_TRUE(RegisterClass(&white));
    const HWND parent = CreateWindow("White", "", WS_POPUP, 0, 0, 100, 100, 0, 0, w16::kProgramInstance, nullptr);
    CreateWindow("White", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 40, 30, parent, 1, w16::kProgramInstance,
                 nullptr);
    ShowWindow(parent, SW_SHOW);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    const auto at = [this](int x, int y) { return Display().Screen().Pixel(x, y); };
    EXPECT_EQ(at(20, 20), 0x000000u);
    EXPECT_EQ(at(59, 49), 0x000000u);
    EXPECT_EQ(at(40, 20), 0x000000u);
    EXPECT_EQ(at(40, 35), 0xFFFFFFu);
    DestroyWindow(parent);
    UnregisterClass("White", w16::kProgramInstance);
}

}  // namespace
}  // namespace usertest
