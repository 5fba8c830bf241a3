// The headless display's window dump (a script's `windows FILE`) read back, and what the tests ask of it: a
// top-level window by its text, one of its controls by id, the focus. Texts are UTF-8, as the dump has them;
// a test compiled for code page 932 writes them as u8"" literals.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"

namespace support {

inline std::string U8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

class WindowDump {
public:
    WindowDump() = default;
    // An empty or malformed dump reads as one without windows, and Read() says so.
    explicit WindowDump(std::string_view bytes) { read_ = JsonReader(bytes).Read(root_); }

    bool Read() const { return read_; }
    const Json& Root() const { return root_; }

    // The first top-level window, front first, whose text is `text`; null when there is none.
    const Json* Window(std::string_view text) const {
        for (const Json& w : root_["windows"].items)
            if (w["parent"].kind == Json::Kind::Null && w["text"].text == text) return &w;
        return nullptr;
    }
    // The window's children, in their order.
    std::vector<const Json*> Children(const Json& window) const {
        std::vector<const Json*> children;
        for (const Json& w : root_["windows"].items)
            if (w["parent"].kind == Json::Kind::Number && w["parent"].Int() == window["handle"].Int())
                children.push_back(&w);
        return children;
    }
    // The children of the top-level window `text`; none when it is missing.
    std::vector<const Json*> Controls(std::string_view text) const {
        const Json* window = Window(text);
        return window ? Children(*window) : std::vector<const Json*>{};
    }
    // The first child of that window with the id; null when there is none.
    const Json* Control(std::string_view text, int id) const {
        for (const Json* w : Controls(text))
            if ((*w)["id"].Int() == id) return w;
        return nullptr;
    }
    // The texts of the window's static controls that show one: a message box's message, a dialog's labels.
    std::vector<std::string> StaticTexts(const Json& window) const {
        std::vector<std::string> texts;
        for (const Json* c : Children(window))
            if ((*c)["class"].text == "static" && ((*c)["style"].Int() & 0x0F) != kIconStyle &&
                !(*c)["text"].text.empty())
                texts.push_back((*c)["text"].text);
        return texts;
    }
    // The window's icon static; null when it shows no icon.
    const Json* Icon(const Json& window) const {
        for (const Json* c : Children(window))
            if ((*c)["class"].text == "static" && ((*c)["style"].Int() & 0x0F) == kIconStyle) return c;
        return nullptr;
    }
    // The window that has the focus; null when none has.
    const Json* Focus() const {
        for (const Json& w : root_["windows"].items)
            if (w["focus"].boolean) return &w;
        return nullptr;
    }
    // The window that was at the front, which a modal dialog or message box of the program is while it runs.
    const Json* Front() const {
        const auto& windows = root_["windows"].items;
        return windows.empty() ? nullptr : &windows.front();
    }

private:
    static constexpr int kIconStyle = 3;  // SS_ICON

    Json root_;
    bool read_ = false;
};

// A window as a message box shows it: its caption, its text, whether it shows an icon.
struct Box {
    std::string caption;
    std::vector<std::string> text;
    bool icon = false;

    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    out << "{\"" << box.caption << "\",";
    for (const std::string& line : box.text) out << " \"" << line << "\"";
    return out << (box.icon ? ", icon}" : "}");
}

// The window in front as a box; an empty one when there are no windows.
inline Box FrontBox(const WindowDump& dump) {
    const Json* front = dump.Front();
    if (!front) return {};
    return {(*front)["text"].text, dump.StaticTexts(*front), dump.Icon(*front) != nullptr};
}

}  // namespace support
