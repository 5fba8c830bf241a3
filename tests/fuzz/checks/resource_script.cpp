// The resource compiler on a script, a module definition and a picture file of the input's (parted by NUL
// bytes), beside a small header of style names and a good bitmap and icon that the script may name. Any
// input either compiles or stops with the compiler's own error, at a line of a file it read; a compiled
// program compiles again into the same resources, and each of its dialogs decodes into a template that
// encodes back into the same bytes.
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "compiler.h"
#include "error.h"
#include "fuzz_input.h"
#include "w16/formats/dialog_format.h"
#include "w16/formats/dib_format.h"
#include "w16/formats/resource_table.h"

namespace w16::fuzz {
namespace {

template <typename T>
void Append(std::string& out, const T& part) {
    out.append(reinterpret_cast<const char*>(&part), sizeof part);
}

// A 1 x 1 picture of two colours: its information header, colour table and one row (and, for an icon, the mask
// row), as `height` rows count them.
void AppendImage(std::string& out, int32_t height) {
    dib::InfoHeader info{};
    info.size = sizeof(dib::InfoHeader);
    info.width = 1;
    info.height = static_cast<uint32_t>(height);
    info.planes = 1;
    info.bitCount = 1;
    Append(out, info);
    Append(out, dib::ColourEntry{0, 0, 0, 0});
    Append(out, dib::ColourEntry{255, 255, 255, 0});
    out.append(4 * static_cast<size_t>(height), '\0');  // each row is 4 bytes, the pixel black
}

std::string GoodBitmap() {
    std::string image;
    AppendImage(image, 1);
    dib::FileHeader file{};
    file.type = dib::kFileType;
    file.size = static_cast<uint32_t>(sizeof file + image.size());
    file.bitsOffset = sizeof file + sizeof(dib::InfoHeader) + 8;
    std::string out;
    Append(out, file);
    return out + image;
}

std::string GoodIcon() {
    std::string image;
    AppendImage(image, 2);
    dib::IconDirectory directory{};
    directory.type = dib::kIconType;
    directory.count = 1;
    dib::IconEntry entry{};
    entry.width = 1;
    entry.height = 1;
    entry.planes = 1;
    entry.bitCount = 1;
    entry.bytesInResource = static_cast<uint32_t>(image.size());
    entry.imageOffset = sizeof directory + sizeof entry;
    std::string out;
    Append(out, directory);
    Append(out, entry);
    return out + image;
}

constexpr const char* kStyles =
    "#define WS_CHILD 0x40000000L\n#define WS_VISIBLE 0x10000000L\n#define WS_TABSTOP 0x00010000L\n"
    "#define WS_POPUP 0x80000000L\n#define DS_SETFONT 0x40L\n#define ES_PASSWORD 0x0020\n#define SS_ICON 0x03\n";

struct Compiled {
    rc::CompiledProgram program;
    std::string error;  // the compiler's own error, "FILE:LINE: what"; empty when it compiled
};

std::string Run(std::string_view script, std::string_view definition, std::string_view picture, Compiled& out) {
    rc::MemoryFileSource files;
    files.Add("/in/fuzz.rc", std::string(script));
    files.Add("/in/fuzz.def", std::string(definition));
    files.Add("/in/fuzz.bmp", std::string(picture));
    files.Add("/in/fuzz.ico", std::string(picture));
    files.Add("/in/good.bmp", GoodBitmap());
    files.Add("/in/good.ico", GoodIcon());
    files.Add("/include/styles.h", kStyles);
    try {
        out.program = rc::Compile({"/in/fuzz.rc", "/in/fuzz.def", {"/include"}}, files);
        out.error.clear();
    } catch (const rc::RcError& e) {
        out.error = e.what();
        if (e.message().empty()) return "an error without a reason";
        if (e.line() < 0) return "an error at line " + std::to_string(e.line());
        if (e.file().rfind("/in/", 0) != 0 && e.file().rfind("/include/", 0) != 0)
            return "an error in a file the compiler was not given: " + e.file();
    } catch (const std::exception& e) {
        return std::string("the compiler stopped with an exception of its own: ") + e.what();
    }
    return "";
}

std::string Check(std::string_view input) {
    Input in(input);
    const std::string_view script = in.Until('\0');
    const std::string_view definition = in.Empty() ? std::string_view("NAME FUZZ\n") : in.Until('\0');
    const std::string_view picture = in.Rest();

    Compiled first, second;
    if (std::string problem = Run(script, definition, picture, first); !problem.empty()) return problem;
    if (!first.error.empty()) return "";
    if (std::string problem = Run(script, definition, picture, second); !problem.empty()) return problem;
    if (!second.error.empty()) return "the same input compiled once and failed once";
    const std::vector<rc::Resource>& a = first.program.resources;
    const std::vector<rc::Resource>& b = second.program.resources;
    if (a.size() != b.size()) return "the same input compiled into other resources";
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].data != b[i].data || a[i].name.id != b[i].name.id ||
            a[i].name.text != b[i].name.text)
            return "the same input compiled into other resources";
        if (a[i].type != resources::kTypeDialog) continue;
        std::string error;
        const auto decoded = dialog::Decode(
            a[i].data, [](std::string_view) { return true; }, &error);
        if (!decoded) return "a compiled dialog does not decode: " + error;
        if (dialog::Encode(*decoded) != a[i].data) return "a compiled dialog does not encode back into its bytes";
    }
    if (rc::EmitCpp(first.program, "fuzz") != rc::EmitCpp(second.program, "fuzz"))
        return "the same input gave another source";
    return "";
}

}  // namespace

const Registered kRegistered{"resource_script", Check};

}  // namespace w16::fuzz
