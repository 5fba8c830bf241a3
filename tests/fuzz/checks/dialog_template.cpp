// Dialog templates: the input's bytes as a template, which decodes only into a template that passes the
// checks and encodes back into the same bytes; and a template made of the input's choices, which, when it
// passes the checks, encodes into bytes that decode back into it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "checks.h"
#include "fuzz_input.h"
#include "w16/formats/dialog_format.h"

namespace w16::fuzz {
namespace {

using dialog::ControlTemplate;
using dialog::DialogTemplate;

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Classes "the program registered": every name of an even length, so that both answers come up.
bool EvenNamesRegistered(std::string_view className) { return className.size() % 2 == 0; }

std::string DecodedBytes(std::string_view input) {
    std::string error;
    const auto decoded = dialog::Decode(Bytes(input), EvenNamesRegistered, &error);
    if (!decoded) return error.empty() ? "a template was refused without a reason" : "";
    if (const std::string fault = dialog::CheckTemplate(*decoded); !fault.empty())
        return "a decoded template fails the checks: " + fault;
    const std::vector<uint8_t> again = dialog::Encode(*decoded);
    if (std::string_view(reinterpret_cast<const char*>(again.data()), again.size()) != input)
        return "a decoded template does not encode back into its bytes";
    for (const ControlTemplate& c : decoded->controls)
        if (dialog::ClassOf(c.className) == dialog::ControlClass::kOther && !EvenNamesRegistered(c.className))
            return "a control of an unknown class was let through";
    return "";
}

// A short text of the input: sometimes with a NUL byte, which the checks must refuse.
std::string Text(Input& in) { return std::string(in.Take(in.Below(12))); }

DialogTemplate Made(Input& in) {
    DialogTemplate d;
    d.style = static_cast<uint32_t>(in.U16()) << 16 | in.U16();
    d.x = in.I16();
    d.y = in.I16();
    d.cx = in.I16();
    d.cy = in.I16();
    d.caption = Text(in);
    if (in.Bool()) {
        d.fontSize = in.U16();
        d.fontName = Text(in);
    }
    for (size_t count = in.Below(6); count > 0; --count) {
        ControlTemplate c;
        c.className = Text(in);
        c.id = in.U16();
        c.textKind = static_cast<ControlTemplate::TextKind>(in.Below(3));
        if (c.textKind == ControlTemplate::TextKind::kResourceNumber)
            c.resourceNumber = in.U16();
        else
            c.text = Text(in);
        c.style = static_cast<uint32_t>(in.U16()) << 16 | in.U16();
        c.x = in.I16();
        c.y = in.I16();
        c.cx = in.I16();
        c.cy = in.I16();
        d.controls.push_back(std::move(c));
    }
    return d;
}

std::string MadeTemplate(std::string_view input) {
    Input in(input);
    const DialogTemplate made = Made(in);
    if (!dialog::CheckTemplate(made).empty()) return "";
    const std::vector<uint8_t> bytes = dialog::Encode(made);
    std::string error;
    const auto decoded = dialog::Decode(
        bytes, [](std::string_view) { return true; }, &error);
    if (!decoded) return "a template that passes the checks does not decode: " + error;
    if (!(*decoded == made)) return "a template that passes the checks decodes into another";
    return "";
}

std::string Check(std::string_view input) {
    if (std::string problem = DecodedBytes(input); !problem.empty()) return problem;
    return MadeTemplate(input);
}

}  // namespace

const Registered kRegistered{"dialog_template", Check};

}  // namespace w16::fuzz
