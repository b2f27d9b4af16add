// The scroller of a window: where the window's client area lies over a page larger than it.
// Positions and ranges count units of XUnit and YUnit pixels; the range is the largest position.
// Line and page steps are in units too; the page sizes follow the client size (SetPageSize).
// The window owns its scroller; the scroller keeps a plain pointer back to it.
#pragma once

#include "platform/geometry.h"

class TDC;
class TWindow;

class TScroller {
public:
    TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);

    void SetUnits(int xUnit, int yUnit);
    // Ranges below 0 count as 0; a position beyond its new range moves back to it.
    void SetRange(long xRange, long yRange);
    // Page sizes from the window's client size: whole units that fit.
    void SetPageSize();
    // Moves to the position, each coordinate kept between 0 and its range; when the position
    // changes, the whole window is repainted at once (without erasing).
    void ScrollTo(long x, long y);
    void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
    // A scroll request (platform/scroll_bar.h) of one bar: line and page steps, top and bottom,
    // thumb positions (in units); end-of-scroll does nothing.
    void HScroll(unsigned code, int thumbPos);
    void VScroll(unsigned code, int thumbPos);
    // Prepares a paint: dc's origin moves so that it draws in page coordinates, and rect (client
    // coordinates) becomes the same area in page coordinates.
    void BeginView(TDC& dc, TRect& rect) const;

    TWindow* Window;
    long XPos = 0, YPos = 0;     // units
    long XRange, YRange;         // units
    int XUnit, YUnit;            // pixels per unit
    int XLine = 1, YLine = 1;    // units per line step
    int XPage = 0, YPage = 0;    // units per page step
    // Scrolls while the mouse drags beyond the window (a backend with a screen does it).
    bool AutoMode = false;
};
