/*
 * Compiles a help source line by line into topics, each with a title and paragraphs. CompileSource
 * feeds the lines to one Compiler, which gathers text in paragraph_ until a blank line, the next
 * directive or the end of the source closes it; only then is the text converted to code page 932
 * and stored in the last topic. Finish must come after the last line, because it closes the topic
 * still open. The first fault throws an RcError, so no partial result comes back.
 */
#include "help_source.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "cp932_text.h"
#include "error.h"

namespace hc {

namespace {

constexpr std::string_view kTopicDirective = ".topic";

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first word of `s` and what follows it, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    // With no blank in s, find_first_of gives npos, which min turns into the length: the word is
    // then all of s and the rest is empty.
    const size_t end = std::min(s.find_first_of(" \t"), s.size());
    return {s.substr(0, end), Trim(s.substr(end))};
}

class Compiler {
public:
    explicit Compiler(const std::string& fileName) : fileName_(std::make_shared<const std::string>(fileName)) {}

    void Line(std::string_view line, int number) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Tested before trimming, so only a # in the first column makes a line be skipped; an
        // indented one is text. A skipped line does not end the paragraph around it.
        if (!line.empty() && line.front() == '#') return;
        const std::string_view text = Trim(line);
        if (text.empty()) return EndParagraph();
        if (text.front() == '.') return Directive(text, number);
        if (help_.topics.empty()) throw Error(number, "text before the first .topic");
        if (paragraph_.empty()) {
            // The text is converted only once the paragraph is complete, so a fault in any of its
            // lines is reported at this first one.
            paragraphLine_ = number;
        } else if (IsAscii(paragraph_.back()) && IsAscii(text.front())) {
            paragraph_ += ' ';  // lines join with a blank only between Latin words; Japanese needs none
        }
        paragraph_.append(text);
    }

    w16::help::HelpFile Finish(int lastLine) {
        if (help_.topics.empty()) throw Error(lastLine, "the source has no .topic");
        EndTopic();
        // help_ is a member, so a plain return would copy it; after the move the Compiler is
        // spent.
        return std::move(help_);
    }

private:
    rc::RcError Error(int line, const std::string& message) const {
        return rc::RcError(rc::Location{fileName_, line}, message);
    }

    void Directive(std::string_view text, int number) {
        const auto [name, rest] = SplitWord(text);
        if (name != kTopicDirective) throw Error(number, "unknown directive '" + std::string(name) + "'");
        // The previous topic is closed before topicLine_ changes, so a topic without text is
        // reported at its own directive and not at this one.
        if (!help_.topics.empty()) EndTopic();
        const auto [digits, title] = SplitWord(rest);
        const auto context = w16::help::ParseContext(digits);
        if (!context)
            throw Error(number, ".topic needs a context number from 0 to 4294967295 (no leading zeros) and a title");
        const std::string label = "topic " + std::to_string(*context);
        if (!contexts_.insert(*context).second) throw Error(number, label + " is there twice");
        if (title.empty()) throw Error(number, label + " has no title");
        w16::help::Topic& topic = help_.topics.emplace_back();
        topic.context = *context;
        topic.title = Text(title, number);
        topicLine_ = number;
    }

    std::string Text(std::string_view utf8, int line) const {
        const rc::Location where{fileName_, line};
        std::string cp932 = rc::Utf8ToCp932(utf8, where);
        if (std::string fault = w16::help::TextFault(cp932); !fault.empty())
            throw rc::RcError(where, "the text " + fault);
        return cp932;
    }

    void EndParagraph() {
        if (paragraph_.empty()) return;
        help_.topics.back().paragraphs.push_back(Text(paragraph_, paragraphLine_));
        paragraph_.clear();
    }

    void EndTopic() {
        EndParagraph();
        const w16::help::Topic& topic = help_.topics.back();
        if (topic.paragraphs.empty())
            throw Error(topicLine_, "topic " + std::to_string(topic.context) + " has no text");
    }

    std::shared_ptr<const std::string> fileName_;
    w16::help::HelpFile help_;
    std::set<uint32_t> contexts_;
    std::string paragraph_;  // UTF-8, its lines joined
    int paragraphLine_ = 0;
    int topicLine_ = 0;
};

}  // namespace

w16::help::HelpFile CompileSource(std::string_view source, const std::string& fileName) {
    Compiler compiler(fileName);
    int number = 0;
    while (!source.empty()) {
        const size_t lf = std::min(source.find('\n'), source.size());
        compiler.Line(source.substr(0, lf), ++number);
        // A last line without a newline has lf equal to the size, so lf + 1 is cut back to stay
        // within the view.
        source.remove_prefix(std::min(lf + 1, source.size()));
    }
    return compiler.Finish(number);
}

}  // namespace hc
