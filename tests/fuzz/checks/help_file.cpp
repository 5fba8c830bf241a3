// The help file: any bytes either parse into a file that writes back as exactly those bytes (the format has
// one way to write each file), or are refused with the line that is wrong; and a file made of the input's
// choices, when the writer takes it, reads back as itself.
#include <string>
#include <string_view>

#include "checks.h"
#include "fuzz_input.h"
#include "w16/formats/help_file.h"

namespace w16::fuzz {
namespace {

std::string ParsedBytes(std::string_view input) {
    std::string error;
    const auto file = help::Parse(input, &error);
    if (!file) return error.rfind("line ", 0) == 0 ? "" : "a refused file without its line: " + error;
    if (file->topics.empty()) return "a file without topics was read";
    const auto written = help::Write(*file, &error);
    if (!written) return "a file that was read cannot be written: " + error;
    if (*written != input) return "a file that was read writes back otherwise";
    return "";
}

std::string MadeFile(std::string_view input) {
    Input in(input);
    help::HelpFile file;
    for (size_t topics = in.Below(4); topics > 0; --topics) {
        help::Topic topic;
        topic.context = static_cast<uint32_t>(in.U16()) << (in.Bool() ? 16 : 0) | in.Byte();
        topic.title = std::string(in.Take(in.Below(10)));
        for (size_t paragraphs = in.Below(4); paragraphs > 0; --paragraphs)
            topic.paragraphs.emplace_back(in.Take(in.Below(16)));
        file.topics.push_back(std::move(topic));
    }
    std::string error;
    const auto written = help::Write(file, &error);
    if (!written) return error.empty() ? "a file was refused without a reason" : "";
    const auto read = help::Parse(*written, &error);
    if (!read) return "a written file cannot be read: " + error;
    if (!(*read == file)) return "a written file reads back otherwise";
    for (const help::Topic& topic : file.topics)
        if (read->Find(topic.context) == nullptr) return "a written topic cannot be found";
    return "";
}

std::string Check(std::string_view input) {
    if (std::string problem = ParsedBytes(input); !problem.empty()) return problem;
    return MadeFile(input);
}

}  // namespace

const Registered kRegistered{"help_file", Check};

}  // namespace w16::fuzz
