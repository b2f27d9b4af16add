// The four lines of a table cell's sunken frame (see model/mo_table_top.h for what the frame pieces
// share). The bottom line of a cell in the table's last row is drawn higher, so that it clears the
// table's bottom band.
#pragma once

#include <cstdint>

#include "model/manipulation_object.h"

class TDC;

class TMOCellTop : public TManipulationObject {
public:
    explicit TMOCellTop(TStorageObject* cell) : TManipulationObject(cell) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::CellTop; }
};

class TMOCellBottom : public TManipulationObject {
public:
    explicit TMOCellBottom(TStorageObject* cell) : TManipulationObject(cell) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::CellBottom; }
    // Set by the table for its last row, cleared by every layout of the cell.
    void SetLastRow(bool last) { last_row_ = last ? 1 : 0; }
    bool IsLastRow() const { return last_row_ != 0; }

private:
    uint8_t last_row_ = 0;
};

class TMOCellLeft : public TManipulationObject {
public:
    explicit TMOCellLeft(TStorageObject* cell) : TManipulationObject(cell) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::CellLeft; }
};

class TMOCellRight : public TManipulationObject {
public:
    explicit TMOCellRight(TStorageObject* cell) : TManipulationObject(cell) { }
    void Paint(TDC& dc) override;
    int GetKind() const override { return PieceKind::CellRight; }
};
