// A screen object: one rectangular piece of an element on the page (a text line, a picture, a
// rule, a form field, a bullet, a line-break mark, a piece of a table's frame, the page's margin
// bands and tail). Elements own their screen objects and lay out, paint and hit-test through them.
// The owner is not owned; a piece shows in its owner's view.
#pragma once

#include "platform/geometry.h"

class TDC;
class TEditorApp;
class TPageView;
class TSOLayout;
class TStorageObject;

// Screen-object kind codes (TManipulationObject::GetKind).
namespace PieceKind {
inline constexpr int Base = 0;  // the page root's margin bands
inline constexpr int Text = 2;
inline constexpr int Input = 4;
inline constexpr int Image = 5;
inline constexpr int Rule = 6;
inline constexpr int LineBreak = 7;
inline constexpr int Tail = 8;
inline constexpr int ListItem = 9;
inline constexpr int TableTop = 10;
inline constexpr int TableBottom = 11;
inline constexpr int TableLeft = 12;
inline constexpr int TableRight = 13;
inline constexpr int CellTop = 14;
inline constexpr int CellBottom = 15;
inline constexpr int CellLeft = 16;
inline constexpr int CellRight = 17;
} // namespace PieceKind

// Cursor ids that screen objects answer.
inline constexpr int ArrowCursorId = 32512;  // the system arrow
inline constexpr int MoveCursorKeepId = 1;   // no system cursor: the view keeps its move cursor

// Flags of TManipulationObject::DrawScrollBars.
inline constexpr unsigned ScrollBarHorizontal = 1;
inline constexpr unsigned ScrollBarVertical = 2;
inline constexpr unsigned ScrollBarActive = 4;

class TManipulationObject {
public:
    explicit TManipulationObject(TStorageObject* owner) : owner_(owner) { }
    TManipulationObject(const TManipulationObject&) = delete;
    TManipulationObject& operator=(const TManipulationObject&) = delete;

    virtual ~TManipulationObject() = default;
    virtual void Paint(TDC& dc) { (void)dc; }
    // Used instead of Paint on a raster printer.
    virtual void PaintForPrinter(TDC& dc) { (void)dc; }
    virtual int GetKind() const { return PieceKind::Base; }
    // The arrow, or MoveCursorKeepId while the application moves an element.
    virtual int GetCursor();
    virtual TStorageObject* GetOwner() const { return owner_; }
    // The page root (the view's); null without a view.
    virtual TSOLayout* GetRoot() const;
    virtual void SetOwner(TStorageObject* owner) { owner_ = owner; }
    // Moves the top-left corner, keeping the size.
    virtual void MoveTo(int x, int y) { rect_.MoveTo(x, y); }
    virtual void MoveToPoint(const TPoint& point) { rect_.MoveTo(point.x, point.y); }
    virtual void SetRect(const TRect& rect) { rect_ = rect; }
    // Keeps the top-left corner.
    virtual void SetSize(int cx, int cy);
    virtual void SetSizeTo(const TSize& size) { SetSize(size.cx, size.cy); }
    virtual TSize GetSize() { return rect_.Size(); }
    virtual TRect GetRect() const { return rect_; }
    // left <= x < right and top <= y < bottom.
    virtual bool Contains(const TPoint& point) const { return rect_.Contains(point); }
    // The rectangle lies inside, edges included.
    virtual bool ContainsRect(const TRect& rect) const { return rect_.Contains(rect); }
    virtual void OffsetBy(const TPoint& delta) { rect_.Offset(delta.x, delta.y); }
    virtual void Offset(int dx, int dy) { rect_.Offset(dx, dy); }
    // Grows the right and bottom edges.
    virtual void InflateBy(const TSize& size) { Inflate(size.cx, size.cy); }
    virtual void Inflate(int dx, int dy);
    // The size must be measured again before it is used (TMeasuredPiece keeps the mark; any other
    // piece's size is set from outside or measured at every use).
    virtual void InvalidateSize() { }
    virtual void Measure() { }
    // The y of the text baseline inside the piece, the ascent and the centring offset are a text
    // line's (TMOText keeps them; a form field keeps its baseline); any other piece has none,
    // answers 0 and ignores a new value.
    virtual int GetBaseline() const { return 0; }
    virtual void SetBaseline(int baseline) { (void)baseline; }
    virtual int GetAscent() const { return 0; }
    virtual int GetXOffset() const { return 0; }
    virtual void SetXOffset(int offset) { (void)offset; }
    // The owner's view; null without an owner.
    virtual TPageView* GetView() const;
    // Imitation scroll bars inside a multi-line text field's rectangle (flags above).
    virtual void DrawScrollBars(TDC& dc, const TRect& rect, unsigned flags);
    virtual void ReservedA() { }
    // The application object, through the view; null without one.
    virtual TEditorApp* GetApp() const;
    // The element keeps the piece among its own members (THeldPiece).
    virtual bool IsHeldByOwner() const { return false; }

protected:
    TRect rect_;  // page coordinates
    TStorageObject* owner_;
};

// A screen object that its element keeps among its own members instead of on the heap: the
// element's list of screen objects refers to it without deleting it, and it goes with the element.
template <class TPiece>
class THeld final : public TPiece {
public:
    using TPiece::TPiece;
    bool IsHeldByOwner() const override { return true; }
};
// A plain held screen object (a text block's spacers).
using THeldPiece = THeld<TManipulationObject>;

// A screen object that measures its size when the size is asked for and is out of date: it keeps
// the mark, set at first and by InvalidateSize, which its Measure clears.
class TMeasuredPiece : public TManipulationObject {
public:
    using TManipulationObject::TManipulationObject;
    void InvalidateSize() override { needs_measuring_ = true; }

protected:
    bool needs_measuring_ = true;
};
