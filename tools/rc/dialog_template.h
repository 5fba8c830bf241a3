// A dialog template as the script describes it, and its encoding in the layout that
// w16/kernel/resources.h documents for the dialog manager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct DialogControl {
    enum class TextKind : uint16_t { kText = 0, kResourceNumber = 1, kResourceName = 2 };

    std::string className;  // "button", "edit", "static" or a class of the program
    uint16_t id = 0;
    TextKind textKind = TextKind::kText;
    std::string text;        // kText: code page 932; kResourceName: the name
    uint16_t resourceNumber = 0;  // kResourceNumber
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;  // code page 932
    uint16_t fontSize = 0;  // 0: no FONT statement
    std::string fontName;
    std::vector<DialogControl> controls;
};

std::vector<uint8_t> EncodeDialog(const DialogTemplate& dialog);

}  // namespace rc
