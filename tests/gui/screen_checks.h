// What the screen tests check of a dialog on screen, and the scale their screenshots are named by.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/wx/wx_dialog_driver.h"

inline std::string Scale()
{
    const char* scale = std::getenv("GDK_SCALE");
    return scale ? scale : "1";
}

// Every shown control is at least as large as it needs, inside the dialog, and meets no neighbour
// it did not meet in the template (a group box holds what lies inside it).
inline void ExpectUnclipped(const TDialog& dialog)
{
    TSize client = WxDialogClientSize(dialog);
    std::vector<TWxControlPlace> places = WxControlPlaces(dialog);
    for (size_t i = 0; i < places.size(); ++i) {
        const TWxControlPlace& a = places[i];
        if (!a.shown)
            continue;
        SCOPED_TRACE("control " + std::to_string(a.id));
        EXPECT_GE(a.rect.Width(), a.best.cx);
        EXPECT_GE(a.rect.Height(), a.best.cy);
        EXPECT_TRUE(TRect(TPoint(), client).Contains(a.rect)) << a.rect.right << "," << a.rect.bottom;
        for (size_t j = i + 1; j < places.size(); ++j) {
            const TWxControlPlace& b = places[j];
            const TDialogRect& ta = dialog.GetControls()[i]->GetTemplate().Place;
            const TDialogRect& tb = dialog.GetControls()[j]->GetTemplate().Place;
            bool metBefore = ta.x < tb.x + tb.cx && tb.x < ta.x + ta.cx && ta.y < tb.y + tb.cy && tb.y < ta.y + ta.cy;
            if (b.shown && !metBefore && a.kind != TControlKind::GroupBox && b.kind != TControlKind::GroupBox) {
                EXPECT_FALSE(a.rect.Touches(b.rect)) << "and control " << b.id;
            }
        }
    }
}
