// An element's rectangle on the page and the selection frame drawn along it. Over a background
// picture the frame cannot be erased by painting the page colour, so it saves the pixels under its
// border before drawing and puts them back when it is erased. Only such a frame has saved pixels,
// one or two at a time, while every element of a page holds a frame: they are kept beside the
// frames, by frame (ch_rect.cpp), rather than in each, and each frame drops its own.
#pragma once

#include <span>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

class TDC;
class TPageView;

class TChRect : public TRect {
public:
    TChRect() = default;
    TChRect(int left, int top, int right, int bottom) : TRect(left, top, right, bottom) { }
    explicit TChRect(const TRect& rect) : TRect(rect) { }
    // A frame's saved pixels belong to the screen under it: a copy takes only the rectangle.
    TChRect(const TChRect& other) : TRect(other) { }
    TChRect& operator=(const TChRect& other);
    ~TChRect() { FreeSavedPixels(); }

    // Change the rectangle; each drops the saved pixels first.
    void Set(int left, int top, int right, int bottom);
    void Offset(int dx, int dy);

    // Draws the frame in a style of the "Show Rect" setting: 0 nothing, 1 raised (white top and
    // left, gray bottom and right), 2 and above dotted in the inverse of the page colour. An empty
    // or inverted rectangle has no frame: drawing and erasing it change no pixel.
    void DrawFrame(TDC& dc, TPageView* view, int style);
    // Puts the saved pixels back over a background picture, else draws the outline in the page
    // colour; then drops the saved pixels.
    void EraseFrame(TDC& dc, TPageView* view);
    void FreeSavedPixels()
    {
        if (any_saved_)
            DropSavedPixels();
    }

    // The colours under the border: the top row, the bottom row, the left column and the right
    // column, each pixel once; empty when none are saved.
    std::span<const TColor> GetSavedPixels() const;
    // The border pixels in that order: none for an empty or inverted rectangle, one row for a
    // height of 1, one column for a width of 1.
    std::vector<TPoint> BorderPixels() const;

private:
    void DropSavedPixels();

    // Whether any frame has saved pixels: while none has, a frame that changes or goes looks no
    // further.
    static inline bool any_saved_ = false;
};
