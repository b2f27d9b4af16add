// A headless page for element tests: a view that implements everything elements ask of the editor
// view (drawing into a back buffer of its own and recording what was asked), an application that
// holds the move mode, a dialog factory that answers from a script, and a stand-in page root.
// Header-only; a test program that uses it links vexu_model.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/dialog_factory.h"
#include "model/editor_app.h"
#include "model/page_view.h"
#include "model/so_layout.h"
#include "model/target_registry.h"
#include "platform/back_buffer.h"
#include "platform/dc.h"
#include "platform/message_box.h"

// A page root standing in for the real one: kind 18, background and text colours, picture state, and
// the root's way of becoming current (the root is then its own current child and active container).
class TTestRoot : public TSOLayout {
public:
    explicit TTestRoot(TPageView* view) : TSOLayout(nullptr, view) { }
    int GetKind() const override { return 18; }
    void Select() override
    {
        TSOLayout::Select();
        KeepCurrent(this);
        KeepActive(this);
    }
    TColor GetBackgroundColor() override { return background; }
    TColor GetTextColor() override { return text; }
    bool GetShowBackground() override { return show_background; }

    TColor background = TColor::White;
    TColor text = TColor::Black;
    bool show_background = false;
};

class TTestView;

// The application's move mode as the application object keeps it; the current page is one view.
class TTestApp : public TEditorApp {
public:
    bool StartMove(TStorageObject* element) override
    {
        moving = element;
        target = nullptr;
        return true;
    }
    void EndMove() override { moving = nullptr; }
    bool CancelMove() override
    {
        bool was = moving != nullptr;
        EndMove();
        return was;
    }
    TStorageObject* GetMovingObject() override { return moving; }
    bool IsMoving() override { return moving != nullptr; }
    inline void TrackMoveTarget(TStorageObject* element) override;

    TStorageObject* moving = nullptr;
    TStorageObject* target = nullptr;
    TTestView* current_view = nullptr;
};

// A scripted ending of an editing dialog: the button and the text it leaves.
struct TDialogAnswer {
    int result;
    std::string text;
};

// Answers the insert-position dialog from a script (unscripted: After); counts the questions.
// Records the table sheets and cell dialogs opened and answers them with a fixed button.
// The link dialogs and the duplicate-name dialog answer from scripts too (unscripted: Cancel, and
// OK with the proposal) and record what they were shown.
class TTestDialogs : public TDialogFactory {
public:
    TTestDialogs() { SetDialogFactory(this); }
    ~TTestDialogs() override { SetDialogFactory(nullptr); }
    int ExecuteInsertDlg(TPageView*) override
    {
        ++insert_questions;
        if (insert_answers.empty())
            return IDNO;
        int answer = insert_answers.front();
        insert_answers.pop_front();
        return answer;
    }

    int ExecuteTableSheet(TPageView*, TSOTable* table, int& rows, int& columns) override
    {
        sheets.push_back({ table, rows, columns });
        return sheet_answer;
    }
    int ExecuteCellDlg(TPageView*, TSOCell* cell, int resource) override
    {
        cell_dialogs.push_back({ cell, resource });
        return cell_answer;
    }
    int ExecuteLinkDlg(TPageView*, int resource, std::string& text) override
    {
        link_dialogs.push_back({ resource, text });
        if (on_link_dialog)
            on_link_dialog();
        if (link_answers.empty())
            return IDCANCEL;
        TDialogAnswer answer = link_answers.front();
        link_answers.pop_front();
        if (answer.result == IDOK)
            text = answer.text;
        return answer.result;
    }
    int ExecuteDuplicateNameDlg(TPageView*, const std::string& proposal, std::string& name) override
    {
        duplicate_dialogs.push_back({ name, proposal });
        TDialogAnswer answer { IDOK, proposal };
        if (!duplicate_answers.empty()) {
            answer = duplicate_answers.front();
            duplicate_answers.pop_front();
        }
        if (answer.result == IDOK)
            name = answer.text;
        return answer.result;
    }

    std::deque<int> insert_answers;
    int insert_questions = 0;
    struct TSheet {
        TSOTable* table;
        int rows, columns;
    };
    std::vector<TSheet> sheets;
    int sheet_answer = IDOK;
    struct TCellDialog {
        TSOCell* cell;
        int resource;
    };
    std::vector<TCellDialog> cell_dialogs;
    int cell_answer = IDOK;
    std::deque<TDialogAnswer> link_answers;
    std::function<void()> on_link_dialog; // runs while a link dialog is open
    std::vector<std::pair<int, std::string>> link_dialogs; // resource and the text shown
    std::deque<TDialogAnswer> duplicate_answers;
    std::vector<std::pair<std::string, std::string>> duplicate_dialogs; // the name and the proposal
};

class TTestView : public TPageView {
public:
    explicit TTestView(TTestApp* application = nullptr, int width = 200, int height = 150)
        : app(application), buffer(width, height), root(std::make_unique<TTestRoot>(this))
    {
        if (app && !app->current_view)
            app->current_view = this;
    }
    ~TTestView() override
    {
        if (app && app->moving && app->moving->GetView() == this)
            app->CancelMove();
        if (app && app->current_view == this)
            app->current_view = nullptr;
    }

    TSOLayout* GetRoot() override { return root.get(); }
    int IsDirty() override { return dirty; }
    int SetDirty() override { dirty = 1; return 1; }
    int GetPageHeight() override { return page_height; }
    int SetPageHeight(int height) override { page_height = height; return 1; }
    unsigned GetLayoutWidth() override { return layout_width; }
    int EnsureWidth(unsigned width) override
    {
        if (width <= layout_width)
            return 0;
        layout_width = width;
        return 1;
    }
    void Relayout() override { ++relayouts; }
    void RequestRelayout() override { relayout_pending = true; }
    TSOLayout* GetInsertionContainer() override { return root->GetActiveLayout(); }
    TSOLayout* GetCurrentList() override { return root->GetActiveLayout(); }
    TEditorApp* GetApp() override { return app; }
    TWindow* GetMainWindow() override { return nullptr; }
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
    void UpdateScrollBars() override { }
    void AddCounter() override { ++counters; }
    void RemoveCounter() override { counters = counters > 0 ? counters - 1 : 0; }
    int GetCounterCount() override { return counters; }
    int CheckFileName(std::string&) override { return 1; }
    int SetLastAnchor(TStorageObjectAnchor* anchor) override { last_anchor = anchor; return 1; }
    TStorageObjectAnchor* GetLastAnchor() override { return last_anchor; }
    int RequestDelete() override { delete_requested = true; return 1; }
    void SetSaveMode(int, const std::string&) override { }
    int RegisterTarget(TStorageObjectAnchor* anchor) override { return targets.Register(anchor, this); }
    int UnregisterTarget(TStorageObjectAnchor* anchor) override { return targets.Unregister(anchor); }
    int AddTarget(TStorageObjectAnchor* anchor) override { return targets.Add(anchor); }
    int MakeUniqueTargetName(std::string& name) override { return targets.MakeUniqueName(name); }
    int ListTargetNames(TTargetNameReceiver* receiver) override { return targets.ListNames(receiver); }
    std::string GetDocPath() const override { return doc_path; }
    bool SwapLinkWarningFlag(bool value) override
    {
        bool old = link_warning;
        link_warning = value;
        return old;
    }

    std::unique_ptr<TDC> GetClientDC() override { return std::make_unique<TClientDC>(buffer); }
    TRect GetClientRect() override { return TRect(TPoint(), buffer.GetSize()); }
    TPoint ClientToScreen(const TPoint& client) override { return client; }
    void Invalidate(bool) override { ++invalidations; }
    void InvalidateRect(const TRect& rect, bool) override { invalid_rects.push_back(rect); }
    void UpdateWindow() override { }
    TPoint GetScrollPos() override { return scroll; }
    TSize GetScrollUnit() override { return { 1, 1 }; }
    void ScrollTo(int x, int y) override { scroll = { x, y }; }
    void Scroll(int bar, int request) override { scroll_requests.push_back({ bar, request }); }
    void HideCaret() override { }
    void ShowCaret() override { }
    void DestroyCaret() override { }
    void SendCommand(int id) override { commands.push_back(id); }
    void BeginTracking(std::unique_ptr<TMouseTracker> t, const TPoint& at) override
    {
        tracker = std::move(t);
        pointer = at;
    }
    // The current element (the active container's current child), or null.
    TStorageObject* CurrentElement()
    {
        TSOLayout* active = root->GetActiveLayout();
        return active ? active->GetCurrent() : nullptr;
    }

    TTestApp* app;
    TTargetRegistry targets;
    TBackBuffer buffer;
    std::unique_ptr<TTestRoot> root;
    int dirty = 0;
    int page_height = 1;
    unsigned layout_width = 1;
    int relayouts = 0;
    bool relayout_pending = false;
    int counters = 0;
    TStorageObjectAnchor* last_anchor = nullptr;
    bool delete_requested = false;
    std::string doc_path; // the page's file; empty for a page never saved
    bool link_warning = false;
    int invalidations = 0;
    std::vector<TRect> invalid_rects; // client coordinates, in the order asked
    TPoint scroll;
    std::vector<std::pair<int, int>> scroll_requests;
    std::vector<int> commands;
    std::unique_ptr<TMouseTracker> tracker;
    TPoint pointer; // where the view put the pointer for the tracker
};

void TTestApp::TrackMoveTarget(TStorageObject* element)
{
    if (!moving || element == target || !current_view)
        return;
    std::unique_ptr<TDC> dc = current_view->GetClientDC();
    current_view->GetRoot()->ShowSelection(*dc, element);
    target = element;
}
