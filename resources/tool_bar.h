// The frame's tool bar as data: its buttons in order with the separators between the groups.
// A button shows a standard picture of the desktop's icon theme where one fits (named as the
// art provider knows it) or a small picture of ours, drawn as SVG on a 16-unit grid so that it is
// crisp at 16 and at 24 pixels. A button's tool tip and status hint are the text of its number.
#pragma once

#include <vector>

#include "platform/tool_button.h"

// The buttons of the frame's tool bar, left to right; separators are 9 pixels wide.
const std::vector<TToolBarItem>& ToolBarItems();
inline constexpr int ToolBarSeparatorWidth = 9;
inline constexpr int ToolBarWindowId = 32041;
