#include "dialog_template.h"

#include "w16/kernel/resources.h"

namespace rc {

namespace {

class Writer {
public:
    void U16(uint32_t v) {
        out_.push_back(static_cast<uint8_t>(v));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void Text(const std::string& s) {
        out_.insert(out_.end(), s.begin(), s.end());
        out_.push_back(0);
    }
    std::vector<uint8_t> Take() { return std::move(out_); }
    size_t Size() const { return out_.size(); }

private:
    std::vector<uint8_t> out_;
};

}  // namespace

std::vector<uint8_t> EncodeDialog(const DialogTemplate& d) {
    using namespace w16::resources;
    static_assert(kDialogText == static_cast<uint16_t>(DialogControl::TextKind::kText));
    static_assert(kDialogResourceNumber == static_cast<uint16_t>(DialogControl::TextKind::kResourceNumber));
    static_assert(kDialogResourceName == static_cast<uint16_t>(DialogControl::TextKind::kResourceName));
    Writer w;
    w.U32(d.style);
    w.I16(d.x);
    w.I16(d.y);
    w.I16(d.cx);
    w.I16(d.cy);
    w.U16(static_cast<uint16_t>(d.controls.size()));
    w.U16(d.fontSize);
    w.Text(d.caption);
    w.Text(d.fontName);
    for (const DialogControl& c : d.controls) {
        w.U32(c.style);
        w.I16(c.x);
        w.I16(c.y);
        w.I16(c.cx);
        w.I16(c.cy);
        w.U16(c.id);
        w.U16(static_cast<uint16_t>(c.textKind));
        w.Text(c.className);
        if (c.textKind == DialogControl::TextKind::kResourceNumber) {
            w.U16(c.resourceNumber);
        } else {
            w.Text(c.text);
        }
    }
    return w.Take();
}

}  // namespace rc
