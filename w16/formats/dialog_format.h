// Dialog templates: the one binary layout that the resource compiler writes and the dialog manager reads, its
// encoder, a decoder that checks every field, and the conversion of dialog units into pixels.
//
// All numbers are little-endian; texts are code page 932 and end with one NUL byte.
//
//   header, 16 bytes:
//     0  u32  window style
//     4  i16  x        6  i16  y        8  i16  cx       10  i16  cy       (dialog units)
//     12 u16  number of controls
//     14 u16  font point size, 0 when the template names no font
//   then the caption text (empty when there is none) and the font's face name (empty when there is none)
//   then each control, in template order (which is also the tab order):
//     0  u32  window style, WS_CHILD and WS_VISIBLE included unless the script removed them
//     4  i16  x        6  i16  y        8  i16  cx       10  i16  cy
//     12 u16  control id (-1 is 0xFFFF)
//     14 u16  what the control's text is: 0 a text, 1 a resource number, 2 a resource name
//     16      the class name: "button", "edit" and "static" for the standard controls, else as written
//     then    a text: the text; a resource number: u16 number; a resource name: the name
//             (the icon resource an SS_ICON static shows)
//   The template ends right after its last control.
//
// A template has a font exactly when its style has DS_SETFONT; then the point size is not 0 and the face name
// not empty. Sizes are never negative and texts hold no NUL byte, so every template that passes
// CheckTemplate encodes into bytes that decode back into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace w16::dialog {

inline constexpr size_t kHeaderBytes = 16;
inline constexpr size_t kControlBytes = 16;

struct ControlTemplate {
    enum class TextKind : uint16_t { kText = 0, kResourceNumber = 1, kResourceName = 2 };

    std::string className;  // "button", "edit", "static" or a class the program registers
    uint16_t id = 0;
    TextKind textKind = TextKind::kText;
    std::string text;             // kText: the text; kResourceName: the resource's name
    uint16_t resourceNumber = 0;  // kResourceNumber
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;

    bool operator==(const ControlTemplate&) const = default;
};

// A control whose text is a text, a visible child window as the resource compiler writes one: for the
// templates that the platform lays out itself (the message box).
ControlTemplate TextControl(std::string className, uint16_t id, std::string text, uint32_t style, int16_t x, int16_t y,
                            int16_t cx, int16_t cy);

struct DialogTemplate {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    uint16_t fontSize = 0;  // points; 0 when the template names no font
    std::string fontName;
    std::vector<ControlTemplate> controls;

    bool operator==(const DialogTemplate&) const = default;
};

// What is wrong with a template that the layout cannot carry or that no dialog could be made from, or an
// empty text when nothing is. Class names are not judged here: which classes exist is known only at run time.
std::string CheckTemplate(const DialogTemplate& dialog);

// The template's bytes. Only a template that passes CheckTemplate reads back as itself.
std::vector<uint8_t> Encode(const DialogTemplate& dialog);

// The standard control classes, whose names match in any letter case.
enum class ControlClass { kButton, kEdit, kStatic, kOther };
ControlClass ClassOf(std::string_view className);

// Answers whether the program has registered a window class of this name.
using ClassRegistered = std::function<bool(std::string_view className)>;

// The template in `bytes`, or nullopt with the reason in `error`: a field cut short, a text that runs past the
// end, bytes after the last control, a text kind or a font that the layout does not have, a negative size, or
// a control class that is neither a standard one nor one that `registered` knows (with no `registered`, only
// the standard classes are known).
std::optional<DialogTemplate> Decode(std::span<const uint8_t> bytes, const ClassRegistered& registered,
                                     std::string* error = nullptr);

// Whether the template's controls are drawn in the system font: a template without a font uses it, and the
// face name "System" names it at any point size.
bool UsesSystemFont(const DialogTemplate& dialog);

// Dialog units. A font's base units are the width of its average character and its height, in pixels; a
// horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base height,
// rounded to the nearest pixel. The system font's cell is 8 x 16, so both units are 2 pixels.
struct BaseUnits {
    int width;
    int height;
};

constexpr int ScaleRounded(int value, int multiplier, int divisor) {
    const long product = static_cast<long>(value) * multiplier;
    return static_cast<int>((product >= 0 ? product + divisor / 2 : product - divisor / 2) / divisor);
}
constexpr int HorizontalUnitsToPixels(int units, BaseUnits base) { return ScaleRounded(units, base.width, 4); }
constexpr int VerticalUnitsToPixels(int units, BaseUnits base) { return ScaleRounded(units, base.height, 8); }

}  // namespace w16::dialog
