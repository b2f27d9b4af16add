// What elements ask of the application object: the element move mode, which the application holds
// for the whole process because elements, screen objects and the view all consult it; and what the
// view tells it about the recent-files list. The application (app/) implements this; elements
// reach it through their view (TPageView::GetApp).
// The element pointers are not owned: the moved element stays in its page until a container moves
// it, and the page's containers end the mode before they take that element out of the page.
#pragma once

#include <string>

class TStorageObject;
class TTextClipboard;

class TEditorApp {
public:
    virtual ~TEditorApp() = default;

    // Starts moving the element (again, with another element, while on); forgets the target.
    virtual bool StartMove(TStorageObject* element) = 0;
    // Move mode off; the target frame stays until the page is painted again.
    virtual void EndMove() = 0;
    // Whether an element was being moved; then the same as EndMove.
    virtual bool CancelMove() = 0;
    virtual TStorageObject* GetMovingObject() = 0;
    virtual bool IsMoving() = 0;
    // Frames the element (or nothing) as the drop target on the current page.
    virtual void TrackMoveTarget(TStorageObject* element) = 0;
    // The clipboard exchange that texts copy to and paste from (text/text_clipboard.h), made on
    // first use and owned by the application; null when there is none.
    virtual TTextClipboard* GetPasteJar() { return nullptr; }

    // The recent-files list: a page saved under a new name takes the place of the newest entry; a
    // page closed without ever having had a file leaves the list by its title. An application
    // without the list ignores both.
    virtual void ReplaceRecentFirst(const std::string& path) { (void)path; }
    virtual void ForgetRecentFile(const std::string& title) { (void)title; }
};
