// The page root's screen object for the empty space after the last element. The page root makes
// it, places it where the content ends with the size of the view's client area, and moves it along
// when children grow; it draws nothing.
#pragma once

#include "model/manipulation_object.h"

class TMOTail : public TManipulationObject {
public:
    explicit TMOTail(TSOLayout* root);

    void Paint(TDC&) override { }
    int GetKind() const override { return PieceKind::Tail; }
};
