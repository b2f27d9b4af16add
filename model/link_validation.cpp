/*
 * Walks the page from its root twice with one shared string of targets, so that a link may point
 * to a target further down, and reports success only if no warning was raised.
 */
#include "model/link_validation.h"

#include <string>

#include "model/page_view.h"
#include "model/so_layout.h"
#include "platform/message_box.h"

bool ValidatePageLinks(TPageView& view, std::string_view title)
{
    view.SwapLinkWarningFlag(false);
    if (TSOLayout* root = view.GetRoot()) {
        std::string targets;
        root->ValidateLinks(targets, true);
        root->ValidateLinks(targets, false);
    }
    // Swapping is how the flag is read here, so the value taken out is put back for later readers.
    bool warned = view.SwapLinkWarningFlag(false);
    view.SwapLinkWarningFlag(warned);
    if (warned)
        return false;
    std::string text = "Checked document: ";
    text += title;
    text += "\n\nAll links OK!";
    MessageBox(text, "Validate Links", MB_OK);
    return true;
}
