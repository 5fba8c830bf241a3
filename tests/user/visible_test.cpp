// Clipping: what a window in front covers of the one behind, and what it uncovers when it goes.
#include "user_fixture.h"

#include "w16/user/visible.h"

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

}  // namespace
}  // namespace usertest
