// A link or a target inside a text block, written as an A tag with an HREF (a link), a NAME (a
// target) or both. It is no child of the text: the text's character records point at it, every
// record of its runs sharing the one anchor, and the text owns it and deletes it once. A target's
// NAME is entered in the view's registry of target names for as long as the anchor lives.
#pragma once

#include <string>
#include <vector>

#include "model/storage_object.h"
#include "model/url.h"

class TPageOut;

class TStorageObjectAnchor : public TStorageObject, public TURL {
public:
    // An anchor of a text block (its parent) with an empty link and no name.
    TStorageObjectAnchor(TSOLayout* text, TPageView* view);
    // Leaves the view's registry of target names first.
    ~TStorageObjectAnchor() override;
    // A target's name leaves the registry of the old view for that of the new one.
    void SetView(TPageView* view) override;

    int GetKind() const override { return ElementKind::Anchor; }
    // The opening A tag; the text writes the closing "</A>". Answers the column, also left there.
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    int WriteHtml(TPageOut& out, const std::string& folder, int& column);
    // An anchor takes no room on screen.
    void Format(int, int) override { }
    using TURL::Format;
    // Collecting: a target adds "#" and its name to targets. Checking: a link is checked and the
    // user may edit it; true stops the walk (the user cancelled, or edited the link and
    // "Check All Links" is off).
    bool ValidateLinks(std::string& targets, bool collect) override;
    // A link to a local file (no scheme, host, port or name) adds its path without the "#" part.
    void CollectLinkedFiles(std::vector<std::string>& files) override;
    // The text handles the mouse over its links.
    bool EvLButtonDblClk(unsigned, const TPoint&) override { return true; }
    bool EvLButtonDown(unsigned, const TPoint&) override { return true; }
    bool EvRButtonDown(unsigned, const TPoint&) override { return true; }
    // The dialog that fits the anchor: link within the page, e-mail, remote page, target name or
    // link to another page. True when it was closed with OK.
    bool EditProperties() override;

    // The name itself: the registry and its duplicate-name dialog read and change it in place.
    std::string& GetName() { return name_; }
    const std::string& GetName() const { return name_; }
    // Sets the name (blanks around it removed) and registers it again with the view. Nothing
    // without a view; SetName also does nothing for the name the anchor has.
    void SetName(const std::string& name);
    void TakeName(std::string&& name);

    // A link has a scheme, a host or a path (a port alone is none); a target has a name.
    bool IsLink() const;
    bool IsTarget() const { return !name_.empty(); }

private:
    void Rename(std::string name);

    std::string name_; // the NAME attribute; empty for a pure link
};
