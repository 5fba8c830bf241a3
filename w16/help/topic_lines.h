// A help topic laid out for the viewer: its title, then each paragraph wrapped to the text's width, with an
// empty line before each paragraph, so that headings and steps stand apart as the source writes them.
#pragma once

#include <string_view>
#include <vector>

#include "w16/formats/help_file.h"
#include "w16/user/controls/char_width.h"

namespace w16::help {

struct TopicLine {
    std::string_view text;  // into the topic's title or one of its paragraphs; empty for a blank line
    bool title = false;
};

// The lines of `topic` within `width` pixels; they point into `topic`, which must outlive them.
std::vector<TopicLine> LayOutTopic(const Topic& topic, int width, const user::CharWidth& charWidth);

}  // namespace w16::help
