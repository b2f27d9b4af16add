// The application on screen: the main frame, the page windows, the keys, start-up and idle sync.
#include "platform/wx/shell/wx_shell.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "platform/events.h"
#include "platform/frame_host.h"
#include "platform/message_bar.h"
#include "platform/recent_files.h"
#include "platform/virtual_keys.h"
#include "platform/wx/shell/wx_help_viewer.h"
#include "platform/wx/shell/wx_menus.h"
#include "platform/wx/wx_backend.h"
#include "platform/wx/wx_window_peer.h"

namespace {

// What the windows hold of the shell: cleared when the shell goes, so that a window that
// outlives it (until the application takes it down) calls nothing.
using TLink = std::shared_ptr<TWxShell*>;

// The status bar's fields: the message line, then the Overtype, Caps Lock and Num Lock indicators.
enum TStatusField { MessageField, OvertypeField, CapsField, NumField, FieldCount };

TRect FromWx(const wxRect& r)
{
    return TRect(TPoint(r.x, r.y), TSize(r.width, r.height));
}

// The message line's own text: what the program shows in the status bar.
std::string MessageLine()
{
    // StatusBar is null while the program has no message bar; the line is then empty.
    return StatusBar ? StatusBar->GetText() : std::string();
}

// The menu events that the frame and the page windows share.
void BindMenuEvents(wxFrame& frame, const TLink& link)
{
    // Each handler holds its own copy of the link, so the shared cell outlives the shell. The
    // shell's destructor puts null in it, which is why every handler reads it again at each event.
    frame.Bind(wxEVT_MENU, [link](wxCommandEvent& e) {
        TWxShell* shell = *link;
        if (!shell)
            return;
        // A tool button's event carries the state it was left in.
        if (dynamic_cast<wxToolBar*>(e.GetEventObject()))
            shell->ToolClicked(e.GetId(), e.IsChecked());
        else
            shell->Command(e.GetId());
    });
    frame.Bind(wxEVT_MENU_OPEN, [link](wxMenuEvent& e) {
        TWxShell* shell = *link;
        if (!shell)
            return;
        // The host hears of the opening before it is asked for the item states, so the states set
        // below can reflect it.
        shell->Host().MenuOpened();
        shell->MenuShown(true);
        if (wxMenu* menu = e.GetMenu())
            WxUpdateMenu(*menu, shell->Host());
    });
    frame.Bind(wxEVT_MENU_HIGHLIGHT, [link](wxMenuEvent& e) {
        if (TWxShell* shell = *link)
            shell->MenuItemHighlighted(e.GetMenuId());
    });
    frame.Bind(wxEVT_MENU_CLOSE, [link](wxMenuEvent&) {
        if (TWxShell* shell = *link)
            shell->MenuShown(false);
    });
}

} // namespace

// The main window on screen.
class TWxMainFrame : public wxMDIParentFrame {
public:
    TWxMainFrame(TFrameHost& host, const TLink& link)
        : wxMDIParentFrame(nullptr, wxID_ANY, wxString::FromUTF8("Zoredadadozu Curvanta"),
                           wxPoint(host.GetFramePlace().rect.left, host.GetFramePlace().rect.top),
                           wxSize(host.GetFramePlace().rect.Width(), host.GetFramePlace().rect.Height()))
    {
        // No item of the frame's own menus is made checkable; the page menu bars ask the host
        // instead.
        SetMenuBar(WxBuildMenuBar(host.FrameMenu(), host, [](int) { return false; }));
        // The tabs fill the frame: a frame never narrower than a page may be keeps every page so.
        SetMinClientSize(wxSize(host.NarrowestPage(), -1));
        WxBuildToolBar(*this, host);
        wxStatusBar* status = CreateStatusBar(FieldCount);
        // The message field takes the width that the three fixed indicator fields leave.
        const int widths[FieldCount] = { -1, 48, 48, 48 };
        status->SetStatusWidths(FieldCount, widths);
        // With no pane given, wx writes no menu or tool help into the status bar by itself;
        // ShowStatus is what puts hints there.
        SetStatusBarPane(-1);
        BindMenuEvents(*this, link);
        Bind(wxEVT_UPDATE_UI, [link](wxUpdateUIEvent& e) {
            TWxShell* shell = *link;
            // The tool bar's buttons; the menus take their states when they open. The bar's own
            // update (its window id) is no command's: answered, it would grey the whole bar.
            auto* bar = dynamic_cast<wxToolBar*>(e.GetEventObject());
            if (!shell || !bar || !bar->FindById(e.GetId())) {
                e.Skip();
                return;
            }
            // The id is known to be a tool of the bar here, so the host is asked about commands
            // only.
            const TMenuItemState state = shell->Host().ToolState(e.GetId());
            e.Enable(state.enabled);
            if (state.checked)
                e.Check(*state.checked);
        });
        // A tool button's hint while the pointer is over it.
        Bind(wxEVT_TOOL_ENTER, [link](wxCommandEvent& e) {
            // The selection is the tool's id, or -1 when the pointer leaves the tools; then the
            // message line comes back in place of the hint.
            if (TWxShell* shell = *link)
                shell->ShowStatus(e.GetSelection() > 0 ? shell->Host().Hint(e.GetSelection()).first : MessageLine());
        });
        // The event is not skipped, so wx's default handler, which would destroy the frame, does
        // not run: the frame goes with its peer. The shell is asked even when the close cannot be
        // vetoed, but its refusal counts only when it can.
        Bind(wxEVT_CLOSE_WINDOW, [link](wxCloseEvent& e) {
            TWxShell* shell = *link;
            if (shell && !shell->CloseRequested() && e.CanVeto())
                e.Veto();
        });
        Bind(wxEVT_DROP_FILES, [link](wxDropFilesEvent& e) {
            TWxShell* shell = *link;
            if (!shell)
                return;
            std::vector<std::string> files;
            for (int i = 0; i < e.GetNumberOfFiles(); ++i)
                files.push_back(e.GetFiles()[i].utf8_string());
            shell->DropFiles(files);
        });
        // Idle time is when changes the program made outside a command reach the screen. The event
        // is skipped so that wx's own idle work goes on.
        Bind(wxEVT_IDLE, [link](wxIdleEvent& e) {
            e.Skip();
            if (TWxShell* shell = *link)
                shell->Sync();
        });
    }
};

// A page window on screen: a tab of the main frame with the page menu bar; its only child is the
// view's canvas, which fills it.
class TWxPageFrame : public wxMDIChildFrame {
public:
    TWxPageFrame(wxMDIParentFrame* parent, TWindow& window, const TLink& link)
        : wxMDIChildFrame(parent, wxID_ANY, wxString()), window_(&window)
    {
        if (TWxShell* shell = *link)
            SetMinSize(wxSize(shell->Host().NarrowestPage(), -1));
        BindMenuEvents(*this, link);
        // Closing a tab closes its page the way the Close command does: after its question.
        Bind(wxEVT_CLOSE_WINDOW, [this, link](wxCloseEvent& e) {
            // A close that cannot be refused, or one that comes after the page window has gone, is
            // left to wx. In the other cases the tab stays for now, and goes only if the program
            // closes the page and with it the peer.
            TWxShell* shell = *link;
            if (!shell || !window_ || !e.CanVeto()) {
                e.Skip();
                return;
            }
            e.Veto();
            shell->ClosePage(*window_);
        });
    }

    // The page window; null once it has gone.
    TWindow* Window() const { return window_; }
    // The page's peer calls this before it destroys the frame, since wx may keep the frame for a
    // while and its handlers must not reach a window that is gone.
    void Detach() { window_ = nullptr; }

    // The page menu bar, once the page's view exists (the host asks it which commands it checks).
    void BuildMenuBar(TFrameHost& host)
    {
        // The lambda may hold references because it is only called while the bar is being built.
        if (window_)
            SetMenuBar(WxBuildMenuBar(host.PageMenu(), host, [&](int command) { return host.ShowsCheck(*window_, command); }));
    }

private:
    TWindow* window_;
};

namespace {

// The peer of the main window: the MDI frame.
class TWxMainFramePeer : public TWindowPeer {
public:
    TWxMainFramePeer(TFrameHost& host, const TLink& link) : host_(host), frame_(new TWxMainFrame(host, link)) { }
    ~TWxMainFramePeer() override
    {
        // The cursor is set for the whole program, so one left by CursorChanged would stay after
        // the main window.
        wxSetCursor(wxNullCursor);
        if (frame_)
            frame_->Destroy();
    }

    TWxMainFrame* Frame() const { return frame_; }

    void Show(bool show) override
    {
        if (!frame_)
            return;
        // Maximizing comes before showing, so the frame does not first appear at its normal size.
        if (show && host_.GetFramePlace().maximized)
            frame_->Maximize(true);
        frame_->Show(show);
    }
    void SetFocus() override
    {
        if (frame_)
            frame_->SetFocus();
    }
    void SetCapture(bool) override { }
    // Help mode shows its cursor over every window of the program.
    void CursorChanged(int id) override
    {
        wxSetCursor(id == IDC_HELP ? wxCursor(wxCURSOR_QUESTION_ARROW) : wxNullCursor);
    }
    TPoint ClientToScreen(const TPoint& client) const override
    {
        const wxPoint p = frame_ ? frame_->ClientToScreen(wxPoint(client.x, client.y)) : wxPoint(client.x, client.y);
        return TPoint(p.x, p.y);
    }

private:
    TFrameHost& host_;
    // A weak reference becomes null when wx destroys the frame on its own, so the methods test it
    // before each use.
    wxWeakRef<TWxMainFrame> frame_;
};

// The peer of a page window: its tab.
class TWxPagePeer : public TWindowPeer {
public:
    TWxPagePeer(TWindow& window, wxMDIParentFrame* parent, const TLink& link) : frame_(new TWxPageFrame(parent, window, link)) { }
    ~TWxPagePeer() override
    {
        // Detach first, then Destroy: from here on the frame may still get events but has no page
        // window.
        if (frame_) {
            frame_->Detach();
            frame_->Destroy();
        }
    }

    TWxPageFrame* Frame() const { return frame_; }

    void Show(bool show) override
    {
        if (frame_)
            frame_->Show(show);
    }
    void SetFocus() override
    {
        // A page gets the focus by becoming the active tab, not by a plain focus call on its
        // frame.
        if (frame_)
            frame_->Activate();
    }
    void SetCapture(bool) override { }
    void CursorChanged(int) override { }
    TPoint ClientToScreen(const TPoint& client) const override
    {
        // Without a frame the point comes back unchanged.
        const wxPoint p = frame_ ? frame_->ClientToScreen(wxPoint(client.x, client.y)) : wxPoint(client.x, client.y);
        return TPoint(p.x, p.y);
    }

private:
    wxWeakRef<TWxPageFrame> frame_;
};

TWxPagePeer* PagePeerOf(TWindow* window)
{
    // Gives null for a null window and for a window whose peer is of another kind, such as the
    // main window's.
    return window ? dynamic_cast<TWxPagePeer*>(window->GetPeer()) : nullptr;
}

} // namespace

// Keys and mouse moves in the program's main window, before any window sees them: context help
// first, then the accelerator tables. Dialogs and the help viewer are windows of their own and
// keep their keys.
class TWxKeyFilter : public wxEventFilter {
public:
    // wx keeps a plain pointer to the filter, so it is registered for exactly as long as this
    // object lives.
    explicit TWxKeyFilter(TWxShell& shell) : shell_(shell) { wxEvtHandler::AddFilter(this); }
    ~TWxKeyFilter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        // The filter sees every event of the application; the two kinds it needs are picked out
        // before any costlier test.
        if (type != wxEVT_KEY_DOWN && type != wxEVT_MOTION)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        // Events from objects that are not windows, from before the main frame exists, and from
        // other top-level windows go on untouched.
        if (!window || !shell_.MainFrame() || wxGetTopLevelParent(window) != shell_.MainFrame())
            return Event_Skip;
        TFrameHost& host = shell_.Host();
        if (type == wxEVT_MOTION)
            return host.PreviewMouseMove() ? Event_Processed : Event_Skip;
        const auto& key = static_cast<const wxKeyEvent&>(event);
        const unsigned code = WxVirtualKey(key.GetKeyCode());
        // RawControlDown is the physical Control key on every platform, where ControlDown would
        // mean Command on macOS.
        const unsigned modifiers = (key.ShiftDown() ? MK_SHIFT : 0) | (key.RawControlDown() ? MK_CONTROL : 0) | (key.AltDown() ? MK_ALT : 0);
        if (code == 0)
            return Event_Skip;
        // Help mode may take the key for itself. Event_Processed then ends its handling, so
        // neither an accelerator nor the focused window gets it.
        if (host.PreviewKey(code, modifiers))
            return Event_Processed;
        // Command 0 means that no table names the key; it then travels on to the focused window.
        const int command = host.Accelerator(code, modifiers);
        if (command == 0)
            return Event_Skip;
        // After the key's event, as a menu command arrives.
        wxTheApp->CallAfter([link = shell_.link_, command] {
            if (TWxShell* shell = *link)
                shell->Command(command);
        });
        return Event_Processed;
    }

private:
    TWxShell& shell_;
};

// The peer maker installed here ties the program's windows to wx: the main window gets the frame,
// a page window gets a tab in it, and a view gets a canvas in its page's tab. Each step needs the
// one before it, so the windows must be given their peers in that order.
TWxShell::TWxShell(TFrameHost& host)
    : host_(host), link_(std::make_shared<TWxShell*>(this)), filter_(std::make_unique<TWxKeyFilter>(*this)),
      help_(std::make_unique<TWxHelpViewer>())
{
    TWxBackend* backend = TWxBackend::Current();
    // Without a wx backend there is nobody to ask for peers, so no maker is installed and frame_
    // stays null; the methods below test for that.
    if (!backend)
        return;
    backend->SetPeerMaker([link = link_](TWindow& window) -> std::unique_ptr<TWindowPeer> {
        TWxShell* shell = *link;
        if (!shell)
            return nullptr;
        if (&window == &shell->host_.MainWindow()) {
            auto peer = std::make_unique<TWxMainFramePeer>(shell->host_, link);
            // The shell learns of the frame before the peer is handed over, so the page windows
            // that follow find their parent.
            shell->MainFrameMade(peer->Frame());
            return peer;
        }
        // A page window needs the main frame as its parent; before there is one it gets no peer.
        if (shell->host_.IsPageWindow(window))
            return shell->frame_ ? std::make_unique<TWxPagePeer>(window, shell->frame_, link) : nullptr;
        // The view of a page window fills it; the page's menus are built once it exists.
        TWxPageFrame* page = PageFrame(window.GetParent());
        // A window whose parent has no tab is neither a page nor a view in one, and gets no peer
        // from here.
        if (!page)
            return nullptr;
        auto peer = std::make_unique<TWxWindowPeer>(window, page);
        page->BuildMenuBar(shell->host_);
        shell->shown_pages_.clear(); // the new bar lists the pages at the next sync
        return peer;
    });
}

TWxShell::~TWxShell()
{
    *link_ = nullptr;
    // The maker is taken out because it belongs to this shell; its link is already null by now.
    if (TWxBackend* backend = TWxBackend::Current())
        backend->SetPeerMaker({});
    // Still set only when no main frame was made, since MainFrameMade destroys the splash and
    // clears the pointer.
    if (splash_)
        splash_->Destroy();
}

void TWxShell::MainFrameMade(TWxMainFrame* frame)
{
    frame_ = frame;
    wxTheApp->SetTopWindow(frame);
    // The splash goes once the frame is there, so the program never runs without a window.
    if (splash_)
        splash_->Destroy();
    // Cleared so that the destructor does not destroy the splash a second time.
    splash_ = nullptr;
}

// Start only prepares: InitInstance runs later from the event loop, through Continue, after the
// splash time or at once if there is no splash. The files wait in files_ until then.
void TWxShell::Start(std::vector<std::string> files)
{
    files_ = std::move(files);
    wxImage picture;
    // The picture is loaded only when the host wants a splash; one that fails to load means
    // starting without it.
    if (host_.SplashTime() > 0 && picture.LoadFile(wxString::FromUTF8(host_.SplashFile()))) {
        splash_ = new wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
        new wxStaticBitmap(splash_, wxID_ANY, wxBitmap(picture));
        splash_->SetClientSize(picture.GetWidth(), picture.GetHeight());
        splash_->Centre();
        splash_->Show();
        splash_timer_.Start(unsigned(host_.SplashTime()), false, [this] { Continue(); });
        return;
    }
    // Deferred even without a splash, so that on both paths Start returns before the program
    // initializes.
    wxTheApp->CallAfter([link = link_] {
        if (TWxShell* shell = *link)
            shell->Continue();
    });
}

bool TWxShell::IsSplashShown() const
{
    return splash_ && splash_->IsShown();
}

void TWxShell::Continue()
{
    // The Sync that follows shows what initialization opened without waiting for idle time, and
    // ends the main loop if it asked to quit.
    host_.InitInstance(files_);
    started_ = true;
    Sync();
}

void TWxShell::Command(int id)
{
    // Ids of the page list stand for positions: WxWindowItemFirst + 2 is the third entry of
    // Pages(). A position past the end, from a list older than the pages, does nothing.
    if (id >= WxWindowItemFirst && id < WxWindowItemFirst + WxWindowItemCount) {
        const std::vector<TPageShown> pages = host_.Pages();
        const size_t page = size_t(id - WxWindowItemFirst);
        if (page < pages.size())
            host_.ActivatePage(*pages[page].window);
    } else {
        host_.Command(id);
    }
    // The result of a command shows at once, not at the next idle event.
    Sync();
}

void TWxShell::ToolClicked(int command, bool down)
{
    host_.ToolClicked(command, down);
    Sync();
}

// Does not touch shown_status_, so a hint written here stays while the program's own text is
// unchanged: Sync sees no difference and leaves the field alone. Whoever shows a hint must put
// MessageLine() back afterwards.
void TWxShell::ShowStatus(const std::string& text)
{
    if (frame_ && frame_->GetStatusBar())
        frame_->GetStatusBar()->SetStatusText(WxText(text), MessageField);
}

void TWxShell::MenuItemHighlighted(int command)
{
    // Ids of zero or below, as for separators and for no item at all, count as no highlight and
    // bring back the message line.
    highlighted_ = command > 0 ? command : 0;
    ShowStatus(highlighted_ ? host_.Hint(highlighted_).first : MessageLine());
}

void TWxShell::MenuShown(bool open)
{
    // Submenus open and close within their menu, so the openings are counted: a menu and its
    // submenu give 1, 2, 1, 0, and only the last close ends the watch. A close without an opening
    // stays at 0 instead of going negative.
    menus_open_ = std::max(0, menus_open_ + (open ? 1 : -1));
    if (menus_open_ == 0) {
        menu_watch_.Stop();
        MenuItemHighlighted(0);
        return;
    }
    // A submenu opening joins the watch already running and leaves its F1 state alone.
    if (menu_watch_.IsRunning())
        return;
    // An F1 already held down when the menu opens is not a new press.
    f1_down_ = wxGetKeyState(WXK_F1);
    // The open menu has the keyboard, so F1 is looked at rather than heard; pressed on a
    // highlighted item, Enter chooses the item as the user would, and it arrives in help mode.
    menu_watch_.Start(20, true, [this] {
        const bool down = wxGetKeyState(WXK_F1);
        // Acts on the change from up to down, so holding F1 chooses the item once. The host is
        // asked last, and only when an item is highlighted.
        if (down && !f1_down_ && highlighted_ && host_.PreviewMenuIdle())
            wxUIActionSimulator().Char(WXK_RETURN);
        f1_down_ = down;
    });
}

void TWxShell::KeepFramePlace()
{
    // A frame not yet shown or already hidden has no place worth keeping, and the host keeps the
    // one it has.
    if (!frame_ || !frame_->IsShown())
        return;
    host_.SetFramePlace({ FromWx(frame_->GetRect()), frame_->IsMaximized(), frame_->IsIconized() });
}

bool TWxShell::CloseRequested()
{
    // The place is taken first, because closing may hide the frame or take it away.
    KeepFramePlace();
    const bool closed = host_.CloseMainWindow();
    Sync();
    return closed;
}

bool TWxShell::CloseFrame()
{
    // Close(false) runs the close handler, and so CloseRequested, before it returns. Only then
    // does the quit request tell whether the program really ends.
    return frame_ && frame_->Close(false) && host_.QuitRequested();
}

void TWxShell::ClosePage(TWindow& page)
{
    // This is called from within the tab's own close event, and closing the page destroys that
    // tab, so it waits until the event is done. The window may be gone by then: its address is
    // only compared with the open pages, and used only after a match.
    wxTheApp->CallAfter([link = link_, window = &page] {
        TWxShell* shell = *link;
        if (!shell)
            return;
        // Unless it has gone meanwhile.
        for (const TPageShown& open : shell->host_.Pages())
            if (open.window == window) {
                shell->host_.ClosePage(*window);
                return;
            }
    });
}

void TWxShell::DropFiles(const std::vector<std::string>& files)
{
    // A minimized frame comes back first, so the dropped files open in sight.
    if (frame_ && frame_->IsIconized())
        frame_->Restore();
    host_.DropFiles(files);
    Sync();
}

TWxPageFrame* TWxShell::PageFrame(TWindow* page)
{
    // The way from a page window to its tab leads through its peer. The result is null without a
    // page peer, and also when wx has already destroyed the tab.
    TWxPagePeer* peer = PagePeerOf(page);
    return peer ? peer->Frame() : nullptr;
}

// Brings the screen in line with the program, after each command and at idle time. As it runs so
// often, it keeps what it last showed in the shown_ members and touches a control only where
// something differs. It also works the other way for two things, the frame's place and the tab the
// user chose, which it reports to the host.
void TWxShell::Sync()
{
    if (host_.QuitRequested()) {
        // The loop is told to end once, however many calls follow; after a quit request the
        // windows are no longer updated.
        if (!quitting_) {
            quitting_ = true;
            wxTheApp->ExitMainLoop();
        }
        return;
    }
    if (!frame_)
        return;
    KeepFramePlace();
    if (host_.AcceptsDroppedFiles() != accepts_drops_) {
        accepts_drops_ = host_.AcceptsDroppedFiles();
        frame_->DragAcceptFiles(accepts_drops_);
    }
    const std::vector<TPageShown> pages = host_.Pages();

    // The active page: the program's choice wins; a tab the user chose becomes its choice.
    TWindow* active = host_.ActivePage();
    auto* child = dynamic_cast<TWxPageFrame*>(frame_->GetActiveChild());
    TWindow* shown = child ? child->Window() : nullptr;
    // host_active_ is the program's choice at the last pass, screen_active_ the tab both agreed
    // on. If the program goes from A to B, the first branch brings up tab B. If the user then
    // picks C, the program still says B, so the second branch tells it about C. Should it stay
    // with B, the next pass finds B against the recorded C and brings tab B back.
    if (active != host_active_) {
        host_active_ = screen_active_ = active;
        if (TWxPageFrame* page = PageFrame(active)) {
            page->Activate();
            for (const TPageShown& open : pages)
                if (open.window == active && open.view)
                    open.view->SetFocus();
        }
    } else if (shown && shown != screen_active_) {
        host_active_ = screen_active_ = shown;
        host_.ActivatePage(*shown);
    }

    // Tabs, the page lists and the recent files.
    std::vector<std::string> titles;
    int active_page = -1;
    for (const TPageShown& open : pages) {
        // The host is asked again because ActivatePage above may have changed the active page
        // since.
        if (open.window == host_.ActivePage())
            active_page = int(titles.size());
        titles.push_back(open.title);
        TWxPageFrame* page = PageFrame(open.window);
        if (page && page->GetTitle() != WxText(open.title))
            page->SetTitle(WxText(open.title));
    }
    const std::vector<std::string> recent = host_.RecentFiles();
    // A new title, another order, a page more or less, or another active page all mean writing the
    // lists anew.
    const bool pages_changed = titles != shown_pages_ || active_page != shown_active_;
    const bool recent_changed = recent != shown_recent_;
    if (pages_changed || recent_changed) {
        // Each page has a menu bar of its own besides the frame's, and all of them are updated, so
        // that switching tabs never shows an old list.
        std::vector<wxMenuBar*> bars = { frame_->GetMenuBar() };
        for (const TPageShown& open : pages)
            if (TWxPageFrame* page = PageFrame(open.window))
                bars.push_back(page->GetMenuBar());
        for (wxMenuBar* bar : bars) {
            // A page whose view does not exist yet has no bar. When the view is made, shown_pages_
            // is cleared, and the next pass fills the new bar.
            if (!bar)
                continue;
            if (pages_changed)
                WxShowPages(*bar, host_, titles, active_page);
            if (recent_changed)
                WxShowRecentFiles(*bar, host_);
        }
        shown_pages_ = titles;
        shown_active_ = active_page;
        shown_recent_ = recent;
    }

    // The status bar.
    if (wxStatusBar* status = frame_->GetStatusBar()) {
        const std::string text = MessageLine();
        // Compared with the last program text, not with the field, which may hold a hint at the
        // moment.
        if (text != shown_status_) {
            shown_status_ = text;
            status->SetStatusText(WxText(text), MessageField);
        }
        const bool overtype = StatusBar && StatusBar->IsOvertype();
        // The first entry is a placeholder that keeps the indexes equal to the field numbers; the
        // loop starts after it. For the lock keys wxGetKeyState tells whether the lock is on, not
        // whether the key is down.
        const wxString indicators[FieldCount] = { {}, overtype ? "OVR" : "", wxGetKeyState(WXK_CAPITAL) ? "CAPS" : "",
                                                  wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "" };
        for (int field = OvertypeField; field < FieldCount; ++field)
            if (status->GetStatusText(field) != indicators[field])
                status->SetStatusText(indicators[field], field);
    }
}

// For tests.

namespace {

// The bar the user sees: that of the active page if it has one already, otherwise the frame's.
wxMenuBar* ShownBar(TWxMainFrame* frame)
{
    if (!frame)
        return nullptr;
    if (auto* child = dynamic_cast<TWxPageFrame*>(frame->GetActiveChild()))
        if (child->GetMenuBar())
            return child->GetMenuBar();
    return frame->GetMenuBar();
}

} // namespace

std::vector<std::string> TWxShell::MenuBarTitles() const
{
    std::vector<std::string> titles;
    if (wxMenuBar* bar = ShownBar(frame_))
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            titles.push_back(bar->GetMenuLabel(i).utf8_string());
    return titles;
}

TWxItemShown TWxShell::MenuItem(int command) const
{
    TWxItemShown shown;
    wxMenuBar* bar = ShownBar(frame_);
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar ? bar->FindItem(command, &menu) : nullptr;
    if (!item || !menu)
        return shown;
    // As when the menu opens.
    wxMenu* top = menu;
    // The item may sit in a submenu, whose own enabled state is set from the menu above it, so the
    // update starts at the outermost menu.
    while (top->GetParent())
        top = top->GetParent();
    // The update changes states and labels but neither adds nor removes items, so the item found
    // above remains valid.
    WxUpdateMenu(*top, host_);
    shown.found = true;
    shown.enabled = item->IsEnabled();
    shown.checked = item->IsCheckable() && item->IsChecked();
    // A label such as "Save\tCtrl+S" gives "Save"; a mnemonic's "&" stays in.
    shown.label = item->GetItemLabel().BeforeFirst('\t').utf8_string();
    return shown;
}

std::vector<std::string> TWxShell::RecentFileItems() const
{
    std::vector<std::string> items;
    wxMenuBar* bar = ShownBar(frame_);
    // The host tells how many entries to look for; one that the bar does not have yet is left out.
    for (int i = 0; bar && i < int(host_.RecentFiles().size()); ++i)
        if (wxMenuItem* item = bar->FindItem(TRecentFiles::RecentFileCommand(i)))
            items.push_back(item->GetItemLabel().utf8_string());
    return items;
}

void TWxShell::ChooseMenuItem(int command)
{
    wxMenuBar* bar = ShownBar(frame_);
    wxMenuItem* item = bar ? bar->FindItem(command) : nullptr;
    // The enabled state is the one from the menu's last update; nothing refreshes it here.
    if (!item || !item->IsEnabled())
        return;
    wxCommandEvent event(wxEVT_MENU, command);
    // The menu as the event's object marks this as a menu choice, so the shared handler calls
    // Command and not ToolClicked. The event goes to the frame that holds the bar, as a real
    // choice would.
    event.SetEventObject(item->GetMenu());
    bar->GetFrame()->HandleWindowEvent(event);
}

TWxItemShown TWxShell::Tool(int command) const
{
    TWxItemShown shown;
    wxToolBar* bar = frame_ ? frame_->GetToolBar() : nullptr;
    wxToolBarToolBase* tool = bar ? bar->FindById(command) : nullptr;
    if (!tool)
        return shown;
    // Sends the update events now, so the tool's state is the host's present answer and not that
    // of the last idle time.
    bar->UpdateWindowUI();
    shown.found = true;
    shown.enabled = tool->IsEnabled() && bar->IsEnabled();
    shown.checked = tool->IsToggled();
    shown.label = tool->GetShortHelp().utf8_string();
    return shown;
}

void TWxShell::ClickTool(int command)
{
    wxToolBar* bar = frame_ ? frame_->GetToolBar() : nullptr;
    wxToolBarToolBase* tool = bar ? bar->FindById(command) : nullptr;
    if (!tool || !tool->IsEnabled() || !bar->IsEnabled())
        return;
    // A real click flips a toggle before its event goes out. The same order here makes the event
    // carry the new state.
    if (tool->CanBeToggled())
        bar->ToggleTool(command, !tool->IsToggled());
    bar->OnLeftClick(command, tool->IsToggled());
}

std::vector<int> TWxShell::ToolCommands() const
{
    std::vector<int> commands;
    wxToolBar* bar = frame_ ? frame_->GetToolBar() : nullptr;
    for (size_t i = 0; bar && i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(int(i));
        // Command 0 marks a separator, so the list keeps the bar's layout.
        commands.push_back(tool->IsSeparator() ? 0 : tool->GetId());
    }
    return commands;
}

std::vector<std::string> TWxShell::TabTitles() const
{
    std::vector<std::string> titles;
    // Titles are read from the tabs themselves, so they show what the last Sync put on screen; a
    // page without a tab is left out.
    for (const TPageShown& open : host_.Pages())
        if (TWxPageFrame* page = PageFrame(open.window))
            titles.push_back(page->GetTitle().utf8_string());
    return titles;
}

int TWxShell::ActiveTab() const
{
    auto* child = frame_ ? dynamic_cast<TWxPageFrame*>(frame_->GetActiveChild()) : nullptr;
    int index = 0;
    for (const TPageShown& open : host_.Pages()) {
        // The test of child matters: a page without a tab gives a null frame, which would equal a
        // null child.
        if (child && PageFrame(open.window) == child)
            return index;
        // Pages without a tab count too, so the result is a position in Pages().
        ++index;
    }
    return -1;
}

std::string TWxShell::StatusText(int field) const
{
    wxStatusBar* status = frame_ ? frame_->GetStatusBar() : nullptr;
    // A field number past the last one gives an empty text, as does a missing status bar.
    return status && field < status->GetFieldsCount() ? status->GetStatusText(field).utf8_string() : std::string();
}

std::string TWxShell::HelpPageShown() const
{
    return help_->Page();
}
