/*
 * Turns what the page wrote into input events in two steps: FromFields makes a PageReport from the
 * raw integers, and Translate passes it to the InputTranslator, which appends to the queue. A kind
 * or button number outside the known ones ends here without an event.
 */
#include "w16/display/web/page_report.h"

#include "w16/display/key_positions.h"
#include "w16/display/web/key_codes.h"

namespace w16::display::web {

namespace {

// The DOM numbers the buttons 0 (main), 1 (middle, the wheel), 2 (secondary); the rest have no counterpart.
bool ButtonOf(int dom, Button& button) {
    switch (dom) {
        case 0: button = Button::Left; return true;
        case 1: button = Button::Middle; return true;
        case 2: button = Button::Right; return true;
        default: return false;
    }
}

}  // namespace

PageReport PageReport::FromFields(const int32_t (&f)[kFields], std::string text) {
    PageReport r;
    // The range is checked before the cast, so a kind of 12, say, becomes kNone and Translate's
    // switch meets named kinds only.
    r.kind = f[0] >= kNone && f[0] <= kClose ? static_cast<Kind>(f[0]) : kNone;
    r.modifiers = static_cast<uint8_t>(f[1] & (kShift | kCtrl | kAlt));
    r.x = f[2];
    r.y = f[3];
    r.button = f[4];
    r.dx = f[5];
    r.dy = f[6];
    r.letter = f[7] > 0 ? static_cast<char32_t>(f[7]) : 0;
    r.text = std::move(text);
    return r;
}

void Translate(const PageReport& r, uint32_t time, InputTranslator& translator, std::deque<InputEvent>& out) {
    switch (r.kind) {
        case PageReport::kKeyDown:
        case PageReport::kKeyUp: {
            // Letters follow the layout, as the key value says; every other key its place.
            uint16_t vk = VirtualKeyOfLetter(r.letter);
            // The place is looked up only when the letter gives no key (0).
            if (!vk) vk = VirtualKeyAtUsage(UsageOfCode(r.text));
            translator.Key(r.kind == PageReport::kKeyDown, vk, r.modifiers, time, out);
            break;
        }
        case PageReport::kText: translator.Text(r.text, time, out); break;
        case PageReport::kMotion: translator.Motion(r.x, r.y, time, out); break;
        case PageReport::kButtonDown:
        case PageReport::kButtonUp: {
            // ButtonOf sets this only when it answers true, so nothing may read it otherwise.
            Button button;
            if (ButtonOf(r.button, button))
                translator.Press(button, r.kind == PageReport::kButtonDown, r.x, r.y, time, out);
            break;
        }
        case PageReport::kWheel: translator.Wheel(r.dx, r.dy, time, out); break;
        case PageReport::kFocus: translator.Focus(r.x != 0, time, out); break;
        case PageReport::kClose: translator.Close(time, out); break;
        case PageReport::kNone: break;
    }
}

}  // namespace w16::display::web
