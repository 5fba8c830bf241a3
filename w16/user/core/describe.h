// The window tree as JSON, for the headless display's `windows` command: every window front first (each
// top-level window followed by its children), and the screen's active window, focus and cursor.
#pragma once

#include <string>

namespace w16::user {

std::string DescribeWindowTree();

}  // namespace w16::user
