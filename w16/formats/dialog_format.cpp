/*
 * Builds, checks, writes and reads the binary form of a dialog template. Encode writes the fields
 * in the order in which Decode reads them, so a change to one needs the same change in the other.
 * Decode judges in three stages: the Reader stops at fields cut short, CheckTemplate then applies
 * the rules for values, and last the class names are looked up. Encode checks nothing itself, so a
 * template should pass CheckTemplate first.
 */
#include "dialog_format.h"

#include <w16/w16.h>

namespace w16::dialog {

namespace {

using TextKind = ControlTemplate::TextKind;

// Splits numbers by shifts, so the bytes come out little-endian whatever the machine's own order.
class Writer {
public:
    // Keeps the low 16 bits only: 0x1234 becomes 34 12, and anything higher is dropped.
    void U16(uint32_t v) {
        out_.push_back(static_cast<uint8_t>(v));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    // The NUL is the only end mark, so one inside the text would cut it short on reading;
    // CheckTemplate refuses such texts.
    void Text(const std::string& s) {
        out_.insert(out_.end(), s.begin(), s.end());
        out_.push_back(0);
    }
    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
};

// Reads the layout front to back; the first field that does not fit stops it with a reason that names the
// field, and every later read answers nothing.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // The reason doubles as the failed state, so a reason given to Fail must not be empty.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    size_t Left() const { return bytes_.size() - pos_; }

    void Fail(std::string reason) {
        if (!Failed()) error_ = std::move(reason);
    }
    // U16, U32 and I16 index the bytes unchecked, so their callers must first ask here for all the
    // bytes they are about to read.
    bool Need(size_t count, const std::string& what) {
        if (Failed()) return false;
        if (Left() >= count) return true;
        Fail(what + " needs " + std::to_string(count) + " bytes at offset " + std::to_string(pos_) + ", " +
             std::to_string(Left()) + " are left");
        return false;
    }
    uint16_t U16() {
        const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    // The low half is read in a statement of its own because the operands of | have no fixed order
    // of evaluation.
    uint32_t U32() {
        const uint32_t low = U16();
        return low | static_cast<uint32_t>(U16()) << 16;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    // An empty answer can be a real empty text or a failure; only Failed() tells them apart.
    std::string Text(const std::string& what) {
        if (Failed()) return {};
        for (size_t end = pos_; end < bytes_.size(); ++end) {
            if (bytes_[end] != 0) continue;
            std::string s(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(end));
            // The position moves only once the NUL is found, so a failure reports the offset where
            // the text starts.
            pos_ = end + 1;
            return s;
        }
        Fail(what + " at offset " + std::to_string(pos_) + " has no terminating NUL before the end");
        return {};
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    std::string error_;
};

bool HasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

std::string SizeFault(const char* what, int16_t cx, int16_t cy) {
    if (cx >= 0 && cy >= 0) return {};
    return std::string(what) + " has a negative size " + std::to_string(cx) + " x " + std::to_string(cy);
}

// The answer is a phrase that CheckTemplate puts after the control's number; an empty one means no
// fault.
std::string ControlFault(const ControlTemplate& c) {
    if (c.className.empty()) return "its class name is empty";
    if (HasNul(c.className)) return "its class name holds a NUL byte";
    if (std::string fault = SizeFault("it", c.cx, c.cy); !fault.empty()) return fault;
    switch (c.textKind) {
        case TextKind::kText:
            if (HasNul(c.text)) return "its text holds a NUL byte";
            return {};
        case TextKind::kResourceName:
            if (c.text.empty()) return "its resource name is empty";
            if (HasNul(c.text)) return "its resource name holds a NUL byte";
            return {};
        // Any 16-bit number will do, 0 included.
        case TextKind::kResourceNumber: return {};
    }
    // Decode stops an unknown kind before this, but a template built in memory can still bring one
    // here.
    return "its text kind " + std::to_string(static_cast<uint16_t>(c.textKind)) +
           " is none of text (0), resource number (1) and resource name (2)";
}

// Folds A to Z by value alone, so the locale plays no part.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

ControlTemplate TextControl(std::string className, uint16_t id, std::string text, uint32_t style, int16_t x, int16_t y,
                            int16_t cx, int16_t cy) {
    ControlTemplate c;
    c.className = std::move(className);
    c.id = id;
    c.text = std::move(text);
    // Callers pass only the styles beyond these two; textKind keeps its default, a text.
    c.style = style | WS_CHILD | WS_VISIBLE;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

std::string CheckTemplate(const DialogTemplate& d) {
    // The header counts controls in 16 bits: 65536 of them would be written as 0, and their bytes
    // would read back as leftovers.
    if (d.controls.size() > 0xFFFF) return "it has " + std::to_string(d.controls.size()) + " controls, more than 65535";
    if (std::string fault = SizeFault("the dialog", d.cx, d.cy); !fault.empty()) return fault;
    if (HasNul(d.caption)) return "the caption holds a NUL byte";
    if (HasNul(d.fontName)) return "the font name holds a NUL byte";
    const bool setFont = (d.style & DS_SETFONT) != 0;
    if (setFont && d.fontSize == 0) return "the style has DS_SETFONT but the font size is 0";
    if (setFont && d.fontName.empty()) return "the style has DS_SETFONT but the font name is empty";
    // The rule holds in both directions because Encode writes the size and the name whatever the
    // style says.
    if (!setFont && (d.fontSize != 0 || !d.fontName.empty())) return "a font is named but the style lacks DS_SETFONT";
    for (size_t i = 0; i < d.controls.size(); ++i) {
        if (std::string fault = ControlFault(d.controls[i]); !fault.empty())
            return "control " + std::to_string(i + 1) + ": " + fault;
    }
    return {};
}

std::vector<uint8_t> Encode(const DialogTemplate& d) {
    Writer w;
    w.U32(d.style);
    w.I16(d.x);
    w.I16(d.y);
    w.I16(d.cx);
    w.I16(d.cy);
    w.U16(static_cast<uint16_t>(d.controls.size()));
    w.U16(d.fontSize);
    // Both texts are written even when empty, as a lone NUL, since the reader finds the first
    // control by stepping over them.
    w.Text(d.caption);
    w.Text(d.fontName);
    for (const ControlTemplate& c : d.controls) {
        w.U32(c.style);
        w.I16(c.x);
        w.I16(c.y);
        w.I16(c.cx);
        w.I16(c.cy);
        w.U16(c.id);
        w.U16(static_cast<uint16_t>(c.textKind));
        w.Text(c.className);
        // A number takes two bytes and no NUL; the kind written just before tells the reader which
        // form follows.
        if (c.textKind == TextKind::kResourceNumber) {
            w.U16(c.resourceNumber);
        } else {
            w.Text(c.text);
        }
    }
    return w.Take();
}

ControlClass ClassOf(std::string_view className) {
    if (EqualsAsciiNoCase(className, "button")) return ControlClass::kButton;
    if (EqualsAsciiNoCase(className, "edit")) return ControlClass::kEdit;
    if (EqualsAsciiNoCase(className, "static")) return ControlClass::kStatic;
    return ControlClass::kOther;
}

std::optional<DialogTemplate> Decode(std::span<const uint8_t> bytes, const ClassRegistered& registered,
                                     std::string* error) {
    const auto fail = [error](const std::string& reason) -> std::optional<DialogTemplate> {
        if (error) *error = reason;
        return std::nullopt;
    };
    Reader r(bytes);
    DialogTemplate d;
    uint16_t count = 0;
    // One request covers all the header reads below, so a field added here must be counted in
    // kHeaderBytes. If it fails, count stays 0 and the loop never runs.
    if (r.Need(kHeaderBytes, "the header")) {
        d.style = r.U32();
        d.x = r.I16();
        d.y = r.I16();
        d.cx = r.I16();
        d.cy = r.I16();
        count = r.U16();
        d.fontSize = r.U16();
    }
    d.caption = r.Text("the caption");
    d.fontName = r.Text("the font name");
    // With the largest count, 65535, the index ends at 65535, which its 16 bits still hold.
    for (uint16_t i = 0; i < count && !r.Failed(); ++i) {
        const std::string name = "control " + std::to_string(i + 1);
        ControlTemplate c;
        if (!r.Need(kControlBytes, name)) break;
        c.style = r.U32();
        c.x = r.I16();
        c.y = r.I16();
        c.cx = r.I16();
        c.cy = r.I16();
        c.id = r.U16();
        const uint16_t kind = r.U16();
        // The raw number is tested before the cast; the bound relies on kResourceName being the
        // highest kind.
        if (kind > static_cast<uint16_t>(TextKind::kResourceName)) {
            r.Fail(name + ": its text kind " + std::to_string(kind) +
                   " is none of text (0), resource number (1) and resource name (2)");
            break;
        }
        c.textKind = static_cast<TextKind>(kind);
        c.className = r.Text(name + "'s class name");
        if (c.textKind == TextKind::kResourceNumber) {
            if (r.Need(2, name + "'s resource number")) c.resourceNumber = r.U16();
        } else {
            c.text = r.Text(name + (c.textKind == TextKind::kText ? "'s text" : "'s resource name"));
        }
        // A control whose text failed is added too, but the check after the loop then discards the
        // whole template.
        d.controls.push_back(std::move(c));
    }
    if (r.Failed()) return fail(r.Error());
    if (r.Left() != 0) return fail(std::to_string(r.Left()) + " bytes follow the last control");
    if (std::string fault = CheckTemplate(d); !fault.empty()) return fail(fault);
    // The program is asked last, once all else has passed, and only about names outside the
    // standard three.
    for (size_t i = 0; i < d.controls.size(); ++i) {
        const std::string& className = d.controls[i].className;
        if (ClassOf(className) != ControlClass::kOther || (registered && registered(className))) continue;
        return fail("control " + std::to_string(i + 1) + ": the platform has no control class '" + className +
                    "' and the program registered none of that name");
    }
    return d;
}

bool UsesSystemFont(const DialogTemplate& d) {
    return (d.style & DS_SETFONT) == 0 || EqualsAsciiNoCase(d.fontName, "System");
}

}  // namespace w16::dialog
