// Points, sizes and rectangles in device or page pixels, with the Windows meaning of a rectangle:
// right and bottom lie just outside it, so a rectangle contains x when left <= x < right.
#pragma once

#include <algorithm>

struct TPoint {
    int x = 0;
    int y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int px, int py) : x(px), y(py) { }

    constexpr TPoint OffsetBy(int dx, int dy) const { return { x + dx, y + dy }; }
    constexpr TPoint& Offset(int dx, int dy) { x += dx; y += dy; return *this; }
    constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;

    constexpr TSize() = default;
    constexpr TSize(int w, int h) : cx(w), cy(h) { }
    constexpr bool operator==(const TSize&) const = default;
};

struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) { }
    constexpr TRect(const TPoint& origin, const TSize& size)
        : left(origin.x), top(origin.y), right(origin.x + size.cx), bottom(origin.y + size.cy) { }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr TSize Size() const { return { Width(), Height() }; }
    constexpr TPoint TopLeft() const { return { left, top }; }
    constexpr TPoint BottomRight() const { return { right, bottom }; }

    // Empty: no pixel inside (zero or negative width or height).
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // Null: all four coordinates are 0.
    constexpr bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

    constexpr bool Contains(const TPoint& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    constexpr bool Contains(const TRect& r) const
    {
        return left <= r.left && r.right <= right && top <= r.top && r.bottom <= bottom;
    }
    // Strict overlap: the two rectangles share at least one pixel.
    constexpr bool Touches(const TRect& r) const
    {
        return r.left < right && left < r.right && r.top < bottom && top < r.bottom;
    }

    constexpr TRect& Set(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; return *this; }
    constexpr TRect& Offset(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; return *this; }
    constexpr TRect OffsetBy(int dx, int dy) const { return TRect(*this).Offset(dx, dy); }
    constexpr TRect& Inflate(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; return *this; }
    constexpr TRect InflatedBy(int dx, int dy) const { return TRect(*this).Inflate(dx, dy); }
    constexpr TRect& MoveTo(int x, int y) { return Set(x, y, x + Width(), y + Height()); }
    // Swaps coordinates so that left <= right and top <= bottom.
    constexpr TRect Normalized() const
    {
        return { std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) };
    }

    // Intersection; an empty result is (0, 0, 0, 0), as Windows gives it.
    constexpr TRect operator&(const TRect& r) const
    {
        TRect i(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom));
        return i.IsEmpty() ? TRect() : i;
    }
    // Smallest rectangle holding both; an empty operand does not count.
    constexpr TRect operator|(const TRect& r) const
    {
        if (IsEmpty())
            return r;
        if (r.IsEmpty())
            return *this;
        return { std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom) };
    }
    constexpr bool operator==(const TRect&) const = default;
};
