// The frame pieces of tables and cells. A table draws its border as a raised bevel of four bands
// (top, bottom, left, right); each cell draws its own sunken frame of four lines. Without a border,
// thin ghost lines in the inverse of the page background show the grid while editing. The pieces
// only paint; the table and cell layouts set their rectangles. Printing uses the base's
// PaintForPrinter, so frames never reach a printer.
//
// Every piece is owned by its table or cell (its owner); it reads the owner's border and spacing
// at each paint through a typed cast, and draws nothing for an owner of another kind.
#pragma once

#include "model/manipulation_object.h"
#include "platform/color.h"

class TDC;

// The colours of frames on a page of the given background: the dark (gray) and light (light gray on
// white pages, else white) lines of the bevels, and the ghost lines (the background inverted).
struct TFrameColors {
    explicit TFrameColors(TColor background);
    TColor dark;
    TColor light;
    TColor ghost;
};

// A device context made ready for frame lines (transparent background, the colours of the page the
// piece lies on) and put back as it was found when the painter goes.
class TFramePainter {
public:
    TFramePainter(TDC& dc, const TManipulationObject& piece);
    ~TFramePainter();
    TFramePainter(const TFramePainter&) = delete;
    TFramePainter& operator=(const TFramePainter&) = delete;

    void MoveTo(int x, int y);
    // A solid line one pixel wide in the colour from the current position to (x, y), left out.
    // Frame lines run straight across or down: only their part within the context's clip box is
    // drawn, so a line costs what it shows, however long a page's sizes make it.
    void LineTo(TColor color, int x, int y);

    const TFrameColors colors;

private:
    TDC& dc_;
    int saved_;
    const TRect clip_;
    TPoint position_;
};

// The four bands of a table's raised bevel.
class TMOTableTop : public TManipulationObject {
public:
    explicit TMOTableTop(TStorageObject* table) : TManipulationObject(table) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::TableTop; }
};

class TMOTableBottom : public TManipulationObject {
public:
    explicit TMOTableBottom(TStorageObject* table) : TManipulationObject(table) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::TableBottom; }
};

class TMOTableLeft : public TManipulationObject {
public:
    explicit TMOTableLeft(TStorageObject* table) : TManipulationObject(table) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::TableLeft; }
};

class TMOTableRight : public TManipulationObject {
public:
    explicit TMOTableRight(TStorageObject* table) : TManipulationObject(table) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::TableRight; }
};
