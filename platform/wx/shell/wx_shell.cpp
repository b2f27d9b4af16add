// The application on screen: the main frame, the page windows, the keys, start-up and idle sync.
#include "platform/wx/shell/wx_shell.h"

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
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/zarn_app.h"
#include "platform/message_bar.h"
#include "platform/tool_button.h"
#include "platform/virtual_keys.h"
#include "platform/wx/shell/wx_help_viewer.h"
#include "platform/wx/shell/wx_menus.h"
#include "platform/wx/wx_backend.h"
#include "platform/wx/wx_window_peer.h"
#include "resources/app_command_ids.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "settings/app_data.h"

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

// The tool-bar toggles and the process-wide buttons they show.
TToolButton* ToggleButton(int command)
{
    switch (command) {
    case CommandId::ToggleBold: return BoldButton;
    case CommandId::ToggleItalic: return ItalicButton;
    case CommandId::CenterElement: return CenterButton;
    default: return nullptr;
    }
}

} // namespace

// The menu, tool-bar and status-bar events that the frame and the page windows share.
class TWxCommandEvents {
public:
    static void Bind(wxFrame& frame, const TLink& link)
    {
        frame.Bind(wxEVT_MENU, [link](wxCommandEvent& e) {
            if (TWxShell* shell = *link)
                shell->Command(e.GetId());
        });
        frame.Bind(wxEVT_MENU_OPEN, [link](wxMenuEvent& e) {
            TWxShell* shell = *link;
            if (!shell)
                return;
            TAppMsg msg;
            msg.kind = TAppMsg::InitMenu;
            shell->App().ProcessAppMsg(msg);
            if (wxMenu* menu = e.GetMenu())
                WxUpdateMenu(*menu, shell->App());
        });
        frame.Bind(wxEVT_MENU_HIGHLIGHT, [link](wxMenuEvent& e) {
            if (TWxShell* shell = *link)
                shell->ShowStatus(WxHintParts(e.GetMenuId()).first);
        });
        frame.Bind(wxEVT_MENU_CLOSE, [link](wxMenuEvent&) {
            if (TWxShell* shell = *link)
                shell->ShowStatus(StatusBar ? StatusBar->GetText() : std::string());
        });
    }
};

// The main window on screen.
class TWxMainFrame : public wxMDIParentFrame {
public:
    TWxMainFrame(zarnFrame& window, const TLink& link)
        : wxMDIParentFrame(nullptr, wxID_ANY, wxString::FromUTF8("Zoredadadozu Curvanta"),
                           wxPoint(window.WindowRect.left, window.WindowRect.top),
                           wxSize(window.WindowRect.Width(), window.WindowRect.Height()))
    {
        SetMenuBar(WxBuildMenuBar(zarnFrame::MenuId, [](int) { return false; }));
        WxBuildToolBar(*this, window.ToolTips);
        wxStatusBar* status = CreateStatusBar(FieldCount);
        const int widths[FieldCount] = { -1, 48, 48, 48 };
        status->SetStatusWidths(FieldCount, widths);
        SetStatusBarPane(-1);
        TWxCommandEvents::Bind(*this, link);
        Bind(wxEVT_UPDATE_UI, [link](wxUpdateUIEvent& e) {
            TWxShell* shell = *link;
            // The tool bar's buttons; the menus take their states when they open.
            if (!shell || !wxDynamicCast(e.GetEventObject(), wxToolBar)) {
                e.Skip();
                return;
            }
            e.Enable(shell->App().CommandState(e.GetId()).enabled);
            if (TToolButton* button = ToggleButton(e.GetId()))
                e.Check(button->IsDown());
        });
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
    TWxPageFrame(wxMDIParentFrame* parent, zarnMDIChild& window, const TLink& link)
        : wxMDIChildFrame(parent, wxID_ANY, wxString()), window_(&window)
    {
        // A page is never narrower than its two margins.
        const int narrowest = AppData.GetInt(AppKey::LeftMargin) + AppData.GetInt(AppKey::RightMargin);
        SetMinSize(wxSize(narrowest, -1));
        TWxCommandEvents::Bind(*this, link);
        // Closing a tab closes its page the way the Close command does: after its question.
        Bind(wxEVT_CLOSE_WINDOW, [this, link](wxCloseEvent& e) {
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
    zarnMDIChild* Window() const { return window_; }
    void Detach() { window_ = nullptr; }

    // The page menu bar, once the view exists: a command the view checks gets a check mark.
    void BuildMenuBar(zarnWindowView& view, const std::vector<std::string>& recent)
    {
        wxMenuBar* bar = WxBuildMenuBar(zarnMDIChild::MenuId, [&view](int command) {
            const std::optional<TCommandState> state = view.CommandState(command);
            return state && state->checked.has_value();
        });
        WxShowRecentFiles(*bar, recent);
        SetMenuBar(bar);
    }

private:
    zarnMDIChild* window_;
};

namespace {

// The peer of the main window: the MDI frame.
class TWxMainFramePeer : public TWindowPeer {
public:
    TWxMainFramePeer(zarnFrame& window, const TLink& link) : window_(window), frame_(new TWxMainFrame(window, link)) { }
    ~TWxMainFramePeer() override
    {
        wxSetCursor(wxNullCursor);
        if (frame_)
            frame_->Destroy();
    }

    TWxMainFrame* Frame() const { return frame_; }

    void Show(bool show) override
    {
        if (!frame_)
            return;
        if (show && window_.Maximized)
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
        wxSetCursor(id == IDC_HELP_MODE ? wxCursor(wxCURSOR_QUESTION_ARROW) : wxNullCursor);
    }
    TPoint ClientToScreen(const TPoint& client) const override
    {
        const wxPoint p = frame_ ? frame_->ClientToScreen(wxPoint(client.x, client.y)) : wxPoint(client.x, client.y);
        return TPoint(p.x, p.y);
    }

private:
    zarnFrame& window_;
    wxWeakRef<TWxMainFrame> frame_;
};

// The peer of a page window: its tab.
class TWxPagePeer : public TWindowPeer {
public:
    TWxPagePeer(zarnMDIChild& window, wxMDIParentFrame* parent, const TLink& link) : frame_(new TWxPageFrame(parent, window, link)) { }
    ~TWxPagePeer() override
    {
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
        if (frame_)
            frame_->Activate();
    }
    void SetCapture(bool) override { }
    void CursorChanged(int) override { }
    TPoint ClientToScreen(const TPoint& client) const override
    {
        const wxPoint p = frame_ ? frame_->ClientToScreen(wxPoint(client.x, client.y)) : wxPoint(client.x, client.y);
        return TPoint(p.x, p.y);
    }

private:
    wxWeakRef<TWxPageFrame> frame_;
};

TWxPagePeer* PagePeerOf(TWindow* window)
{
    return window ? dynamic_cast<TWxPagePeer*>(window->GetPeer()) : nullptr;
}

} // namespace

// Keys and mouse moves in the program's main window, before any window sees them: context help
// first, then the accelerator tables. Dialogs and the help viewer are windows of their own and
// keep their keys.
class TWxKeyFilter : public wxEventFilter {
public:
    explicit TWxKeyFilter(TWxShell& shell) : shell_(shell) { wxEvtHandler::AddFilter(this); }
    ~TWxKeyFilter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_KEY_DOWN && type != wxEVT_MOTION)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!window || !shell_.MainFrame() || wxGetTopLevelParent(window) != shell_.MainFrame())
            return Event_Skip;
        zarnApp& app = shell_.App();
        TAppMsg msg;
        if (type == wxEVT_MOTION) {
            msg.kind = TAppMsg::MouseMove;
            return app.ProcessAppMsg(msg) ? Event_Processed : Event_Skip;
        }
        const auto& key = static_cast<const wxKeyEvent&>(event);
        msg.kind = TAppMsg::KeyDown;
        msg.key = WxVirtualKey(key.GetKeyCode());
        msg.shift = key.ShiftDown();
        msg.ctrl = key.RawControlDown();
        if (msg.key == 0)
            return Event_Skip;
        if (app.ProcessAppMsg(msg))
            return Event_Processed;
        const unsigned modifiers = (key.ShiftDown() ? FSHIFT : 0) | (key.RawControlDown() ? FCONTROL : 0) | (key.AltDown() ? FALT : 0);
        const int command = app.AcceleratorCommand(msg.key, modifiers);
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

TWxShell::TWxShell(zarnApp& app)
    : app_(app), link_(std::make_shared<TWxShell*>(this)), filter_(std::make_unique<TWxKeyFilter>(*this)),
      help_(std::make_unique<TWxHelpViewer>())
{
    TWxBackend* backend = TWxBackend::Current();
    if (!backend)
        return;
    backend->SetPeerMaker([link = link_](TWindow& window) -> std::unique_ptr<TWindowPeer> {
        TWxShell* shell = *link;
        if (!shell)
            return nullptr;
        if (auto* frame = dynamic_cast<zarnFrame*>(&window)) {
            auto peer = std::make_unique<TWxMainFramePeer>(*frame, link);
            shell->MainFrameMade(peer->Frame());
            return peer;
        }
        if (auto* page = dynamic_cast<zarnMDIChild*>(&window))
            return shell->frame_ ? std::make_unique<TWxPagePeer>(*page, shell->frame_, link) : nullptr;
        TWxPagePeer* page = PagePeerOf(window.GetParent());
        auto* view = dynamic_cast<zarnWindowView*>(&window);
        if (!page || !view || !page->Frame())
            return nullptr;
        auto peer = std::make_unique<TWxWindowPeer>(window, page->Frame());
        page->Frame()->BuildMenuBar(*view, shell->app_.GetRecentFiles().Entries());
        shell->shown_pages_.clear(); // the new bar lists the pages at the next sync
        return peer;
    });
}

TWxShell::~TWxShell()
{
    *link_ = nullptr;
    if (TWxBackend* backend = TWxBackend::Current())
        backend->SetPeerMaker({});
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
    splash_ = nullptr;
}

void TWxShell::Start(std::vector<std::string> files)
{
    files_ = std::move(files);
    const std::optional<TSplash>& splash = app_.GetSplash();
    wxImage picture;
    if (splash && picture.LoadFile(wxString::FromUTF8(splash->file))) {
        splash_ = new wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
        new wxStaticBitmap(splash_, wxID_ANY, wxBitmap(picture));
        splash_->SetClientSize(picture.GetWidth(), picture.GetHeight());
        splash_->Centre();
        splash_->Show();
        splash_timer_.Start(unsigned(splash->time_ms), false, [this] { Continue(); });
        return;
    }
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
    app_.InitInstance(files_);
    started_ = true;
    Sync();
}

void TWxShell::Command(int id)
{
    if (id >= WxWindowItemFirst && id < WxWindowItemFirst + WxWindowItemCount) {
        const std::vector<TFileDocument*> documents = app_.GetDocManager().GetDocuments();
        const size_t page = size_t(id - WxWindowItemFirst);
        if (page < documents.size())
            app_.GetDocManager().SetCurrentDoc(documents[page]);
    } else {
        app_.Command(id);
    }
    Sync();
}

void TWxShell::ShowStatus(const std::string& text)
{
    if (frame_ && frame_->GetStatusBar())
        frame_->GetStatusBar()->SetStatusText(WxText(text), MessageField);
}

void TWxShell::KeepFramePlace()
{
    if (!frame_ || !frame_->IsShown())
        return;
    zarnFrame& window = app_.GetMainWindow();
    window.Maximized = frame_->IsMaximized();
    window.Minimized = frame_->IsIconized();
    if (!window.Maximized && !window.Minimized)
        window.WindowRect = FromWx(frame_->GetRect());
}

bool TWxShell::CloseRequested()
{
    KeepFramePlace();
    const bool closed = app_.CloseMainWindow();
    Sync();
    return closed;
}

bool TWxShell::CloseFrame()
{
    return frame_ && frame_->Close(false) && app_.QuitRequested();
}

void TWxShell::ClosePage(zarnMDIChild& page)
{
    TMyDocManager& documents = app_.GetDocManager();
    for (TFileDocument* document : documents.GetDocuments())
        if (documents.GetPageWindow(*document) == &page) {
            wxTheApp->CallAfter([link = link_, document] {
                TWxShell* shell = *link;
                if (!shell)
                    return;
                TMyDocManager& docs = shell->app_.GetDocManager();
                const std::vector<TFileDocument*> open = docs.GetDocuments();
                if (std::find(open.begin(), open.end(), document) != open.end())
                    docs.CloseDoc(*document, true);
            });
            return;
        }
}

void TWxShell::DropFiles(const std::vector<std::string>& files)
{
    if (frame_ && frame_->IsIconized())
        frame_->Restore();
    app_.AddFiles(files);
    Sync();
}

TWxPageFrame* TWxShell::PageFrame(TFileDocument& document) const
{
    TWxPagePeer* peer = PagePeerOf(app_.GetDocManager().GetPageWindow(document));
    return peer ? peer->Frame() : nullptr;
}

void TWxShell::Sync()
{
    if (app_.QuitRequested()) {
        if (!quitting_) {
            quitting_ = true;
            wxTheApp->ExitMainLoop();
        }
        return;
    }
    if (!frame_)
        return;
    KeepFramePlace();
    zarnFrame& window = app_.GetMainWindow();
    if (window.AcceptsDroppedFiles != accepts_drops_) {
        accepts_drops_ = window.AcceptsDroppedFiles;
        frame_->DragAcceptFiles(accepts_drops_);
    }
    TMyDocManager& documents = app_.GetDocManager();
    const std::vector<TFileDocument*> open = documents.GetDocuments();

    // The active page: the application's choice wins; a tab the user chose becomes its choice.
    TFileDocument* current = documents.GetCurrentDoc();
    TFileDocument* active = nullptr;
    if (auto* child = dynamic_cast<TWxPageFrame*>(frame_->GetActiveChild()))
        for (TFileDocument* document : open)
            if (child->Window() && documents.GetPageWindow(*document) == child->Window())
                active = document;
    if (current != app_current_) {
        app_current_ = current;
        if (TWxPageFrame* page = current ? PageFrame(*current) : nullptr) {
            page->Activate();
            if (zarnWindowView* view = documents.GetView(*current))
                view->SetFocus();
        }
        screen_current_ = current;
    } else if (active && active != screen_current_) {
        screen_current_ = app_current_ = active;
        documents.SetCurrentDoc(active);
    }

    // Tabs, the Window menus and the recent files.
    std::vector<std::string> titles;
    int active_page = -1;
    for (TFileDocument* document : open) {
        if (document == current)
            active_page = int(titles.size());
        titles.push_back(document->GetTitle());
        TWxPageFrame* page = PageFrame(*document);
        if (page && page->GetTitle() != WxText(document->GetTitle()))
            page->SetTitle(WxText(document->GetTitle()));
    }
    const std::vector<std::string>& recent = app_.GetRecentFiles().Entries();
    const bool pages_changed = titles != shown_pages_ || active_page != shown_active_;
    const bool recent_changed = recent != shown_recent_;
    if (pages_changed || recent_changed) {
        std::vector<wxMenuBar*> bars = { frame_->GetMenuBar() };
        for (TFileDocument* document : open)
            if (TWxPageFrame* page = PageFrame(*document))
                bars.push_back(page->GetMenuBar());
        for (wxMenuBar* bar : bars) {
            if (!bar)
                continue;
            if (pages_changed)
                WxShowPages(*bar, titles, active_page);
            if (recent_changed)
                WxShowRecentFiles(*bar, recent);
        }
        shown_pages_ = titles;
        shown_active_ = active_page;
        shown_recent_ = recent;
    }

    // The status bar.
    if (wxStatusBar* status = frame_->GetStatusBar()) {
        const std::string text = StatusBar ? StatusBar->GetText() : std::string();
        if (text != shown_status_) {
            shown_status_ = text;
            status->SetStatusText(WxText(text), MessageField);
        }
        const bool overtype = StatusBar && StatusBar->IsOvertype();
        const wxString indicators[FieldCount] = { {}, overtype ? "OVR" : "", wxGetKeyState(WXK_CAPITAL) ? "CAPS" : "",
                                                  wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "" };
        for (int field = OvertypeField; field < FieldCount; ++field)
            if (status->GetStatusText(field) != indicators[field])
                status->SetStatusText(indicators[field], field);
    }
}

// For tests.

namespace {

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
    while (top->GetParent())
        top = top->GetParent();
    WxUpdateMenu(*top, app_);
    shown.found = true;
    shown.enabled = item->IsEnabled();
    shown.checked = item->IsCheckable() && item->IsChecked();
    shown.label = item->GetItemLabel().BeforeFirst('\t').utf8_string();
    return shown;
}

std::vector<std::string> TWxShell::RecentFileItems() const
{
    std::vector<std::string> items;
    wxMenuBar* bar = ShownBar(frame_);
    for (int i = 0; bar && i < app_.GetRecentFiles().GetMaxEntries(); ++i)
        if (wxMenuItem* item = bar->FindItem(TRecentFiles::RecentFileCommand(i)))
            items.push_back(item->GetItemLabel().utf8_string());
    return items;
}

void TWxShell::ChooseMenuItem(int command)
{
    wxMenuBar* bar = ShownBar(frame_);
    wxMenuItem* item = bar ? bar->FindItem(command) : nullptr;
    if (!item || !item->IsEnabled())
        return;
    wxCommandEvent event(wxEVT_MENU, command);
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
    bar->UpdateWindowUI();
    shown.found = true;
    shown.enabled = tool->IsEnabled();
    shown.checked = tool->IsToggled();
    shown.label = tool->GetShortHelp().utf8_string();
    return shown;
}

std::vector<int> TWxShell::ToolCommands() const
{
    std::vector<int> commands;
    wxToolBar* bar = frame_ ? frame_->GetToolBar() : nullptr;
    for (size_t i = 0; bar && i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(int(i));
        commands.push_back(tool->IsSeparator() ? 0 : tool->GetId());
    }
    return commands;
}

std::vector<std::string> TWxShell::TabTitles() const
{
    std::vector<std::string> titles;
    for (TFileDocument* document : app_.GetDocManager().GetDocuments())
        if (TWxPageFrame* page = PageFrame(*document))
            titles.push_back(page->GetTitle().utf8_string());
    return titles;
}

int TWxShell::ActiveTab() const
{
    auto* child = frame_ ? dynamic_cast<TWxPageFrame*>(frame_->GetActiveChild()) : nullptr;
    int index = 0;
    for (TFileDocument* document : app_.GetDocManager().GetDocuments()) {
        if (child && PageFrame(*document) == child)
            return index;
        ++index;
    }
    return -1;
}

std::string TWxShell::StatusText(int field) const
{
    wxStatusBar* status = frame_ ? frame_->GetStatusBar() : nullptr;
    return status && field < status->GetFieldsCount() ? status->GetStatusText(field).utf8_string() : std::string();
}

std::string TWxShell::HelpPageShown() const
{
    return help_->Page();
}
