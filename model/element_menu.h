// The context menu of an element: shown with the right button at a point of the page, the chosen
// command going to the view as if it had come from its menu.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/menu.h"

class TPageView;

// The point is in page coordinates; it is moved by the view's scroll position into the window and
// then to the screen. Nothing without a view; a dismissed menu sends nothing.
void TrackElementMenu(TPageView* view, const std::vector<TMenuItem>& items, const TPoint& page_point);
