/*
 * Flattens a topic into one list of lines, cutting each as a view out of the topic's own strings
 * at the offsets that the word wrap gives.
 */
#include "w16/help/topic_lines.h"

#include "w16/user/controls/word_wrap.h"

namespace w16::help {

std::vector<TopicLine> LayOutTopic(const Topic& topic, int width, const user::CharWidth& charWidth) {
    std::vector<TopicLine> lines;
    const auto add = [&](std::string_view text, bool title) {
        for (const user::WrappedLine& line : user::WrapText(text, width, charWidth))
            lines.push_back({text.substr(line.start, line.length), title});
    };
    add(topic.title, true);
    // Taken by reference: a copy would die with each turn and leave the views in `lines` dangling.
    for (const std::string& paragraph : topic.paragraphs) {
        lines.push_back({});
        add(paragraph, false);
    }
    return lines;
}

}  // namespace w16::help
