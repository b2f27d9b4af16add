// The application as its main window's screen asks for it.
#include "app/app_frame_host.h"

#include "platform/events.h"
#include "resources/app_command_ids.h"
#include "resources/command_hints.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/tool_bar.h"
#include "settings/app_data.h"

namespace {

// Answers the screen's questions and passes on its input by translating between the platform's
// plain types and the application's own. Command states become menu item states, keys and mouse
// moves become TAppMsg values for ProcessAppMsg, and a page window is traced back to its document
// before the document manager is asked to act on it. Nothing is cached, so an answer holds only
// for the moment of the call. The tool-bar toggles are the one place where state is read from the
// buttons instead of the command.
TMenuItemState FromCommandState(const TCommandState& state)
{
    TMenuItemState shown;
    shown.enabled = state.enabled;
    shown.checked = state.checked;
    shown.text = state.text;
    return shown;
}

// The tool-bar toggles and the process-wide buttons they show.
TToolButton* ToggleButton(int command)
{
    // InitMainWindow sets these pointers and ~zarnApp clears them, so the answer can be null for a
    // toggle command too; callers have to test it.
    switch (command) {
    case CommandId::ToggleBold: return BoldButton;
    case CommandId::ToggleItalic: return ItalicButton;
    case CommandId::CenterElement: return CenterButton;
    default: return nullptr;
    }
}

// The accelerator tables' flags of modifier keys.
unsigned AcceleratorFlags(unsigned modifiers)
{
    // The two flag sets are separate, so each modifier is tested and mapped by itself: Shift with
    // Ctrl gives FSHIFT | FCONTROL. Other bits in modifiers are dropped.
    return ((modifiers & MK_SHIFT) ? FSHIFT : 0) | ((modifiers & MK_CONTROL) ? FCONTROL : 0) | ((modifiers & MK_ALT) ? FALT : 0);
}

} // namespace

std::string TAppFrameHost::SplashFile() const
{
    return app_.GetSplash() ? app_.GetSplash()->file : std::string();
}

int TAppFrameHost::SplashTime() const
{
    return app_.GetSplash() ? app_.GetSplash()->time_ms : 0;
}

TFileDocument* TAppFrameHost::DocumentOf(const TWindow& page) const
{
    TMyDocManager& documents = app_.GetDocManager();
    // The window is matched by address. One that belongs to no open document gives null, on which
    // ActivatePage and ClosePage do nothing.
    for (TFileDocument* document : documents.GetDocuments())
        if (documents.GetPageWindow(*document) == &page)
            return document;
    return nullptr;
}

bool TAppFrameHost::IsPageWindow(const TWindow& window) const
{
    return dynamic_cast<const zarnMDIChild*>(&window) != nullptr;
}

TFramePlace TAppFrameHost::GetFramePlace() const
{
    const zarnFrame& frame = app_.GetMainWindow();
    return { frame.WindowRect, frame.Maximized, frame.Minimized };
}

void TAppFrameHost::SetFramePlace(const TFramePlace& place)
{
    zarnFrame& frame = app_.GetMainWindow();
    frame.Maximized = place.maximized;
    frame.Minimized = place.minimized;
    // While the frame is maximised or minimised the old rectangle is kept, since it is the size
    // the frame goes back to and the one CanClose later stores.
    if (!place.maximized && !place.minimized)
        frame.WindowRect = place.rect;
}

int TAppFrameHost::NarrowestPage() const
{
    // This is the limit zarnMDIChild::AcceptsWidth tests, so the two sums must stay equal. Reading
    // the settings at each call lets changed margins take effect at once.
    return AppData.GetInt(AppKey::LeftMargin) + AppData.GetInt(AppKey::RightMargin);
}

std::vector<TMenuNode> TAppFrameHost::FrameMenu() const
{
    return LoadMenu(zarnFrame::MenuId);
}

std::vector<TMenuNode> TAppFrameHost::PageMenu() const
{
    return LoadMenu(zarnMDIChild::MenuId);
}

const std::vector<TToolBarItem>& TAppFrameHost::ToolBar() const
{
    return ToolBarItems();
}

std::pair<std::string, std::string> TAppFrameHost::Hint(int command) const
{
    const std::string hint(CommandHint(command));
    // The first newline parts the text: "Bold\nMakes text bold" gives "Bold" and "Makes text
    // bold". Without a newline both halves are the whole hint.
    const size_t line = hint.find('\n');
    if (line == std::string::npos)
        return { hint, hint };
    return { hint.substr(0, line), hint.substr(line + 1) };
}

int TAppFrameHost::RecentFilesBefore() const
{
    return AppCommand::Exit;
}

int TAppFrameHost::PageListMenu() const
{
    return AppCommand::WindowMenu;
}

TMenuItemState TAppFrameHost::MenuState(int command)
{
    return FromCommandState(app_.CommandState(command));
}

TMenuItemState TAppFrameHost::ToolState(int command)
{
    TMenuItemState state;
    // Only the enabled flag comes from the command. The check mark is the button's own position,
    // and it stays unset for commands that have no toggle button.
    state.enabled = app_.CommandState(command).enabled;
    if (TToolButton* button = ToggleButton(command))
        state.checked = button->IsDown();
    return state;
}

std::vector<std::pair<int, bool>> TAppFrameHost::SubmenuStates()
{
    std::vector<std::pair<int, bool>> states;
    // With no page open the list is empty.
    if (zarnWindowView* view = app_.GetDocManager().GetCurrentView())
        for (const TSubmenuState& state : view->SubmenuStates())
            states.emplace_back(state.id, state.enabled);
    return states;
}

bool TAppFrameHost::ShowsCheck(TWindow& page, int command)
{
    auto* child = dynamic_cast<zarnMDIChild*>(&page);
    // What counts is that the state carries a check value at all, so an item that is currently
    // unchecked still answers true. A window that is no page, or a command its view does not know,
    // gives false.
    const std::optional<TCommandState> state = child ? child->GetView().CommandState(command) : std::nullopt;
    return state && state->checked.has_value();
}

std::vector<TPageShown> TAppFrameHost::Pages() const
{
    std::vector<TPageShown> pages;
    TMyDocManager& documents = app_.GetDocManager();
    // The list is a snapshot in the manager's order. A page window owns its view, so these
    // pointers must not be used after the page has closed.
    for (TFileDocument* document : documents.GetDocuments())
        pages.push_back({ documents.GetPageWindow(*document), documents.GetView(*document), document->GetTitle() });
    return pages;
}

TWindow* TAppFrameHost::ActivePage() const
{
    TMyDocManager& documents = app_.GetDocManager();
    TFileDocument* current = documents.GetCurrentDoc();
    return current ? documents.GetPageWindow(*current) : nullptr;
}

void TAppFrameHost::ActivatePage(TWindow& page)
{
    if (TFileDocument* document = DocumentOf(page))
        app_.GetDocManager().SetCurrentDoc(document);
}

void TAppFrameHost::ClosePage(TWindow& page)
{
    // This is the same call the FileClose command makes, so a page closes alike from its window
    // and from the menu.
    if (TFileDocument* document = DocumentOf(page))
        app_.GetDocManager().CloseDoc(*document, true);
}

void TAppFrameHost::ToolClicked(int command, bool down)
{
    // The button takes its new position first, so code reached through the command reads the
    // position after the click.
    if (TToolButton* button = ToggleButton(command))
        button->SetDown(down);
    app_.Command(command);
}

bool TAppFrameHost::PreviewKey(unsigned key, unsigned modifiers)
{
    // TAppMsg has no field for Alt, so that modifier is not passed on. True means the key is used
    // up; Insert changes the overtype indicator and still answers false, so the page gets it too.
    TAppMsg msg;
    msg.kind = TAppMsg::KeyDown;
    msg.key = key;
    msg.shift = (modifiers & MK_SHIFT) != 0;
    msg.ctrl = (modifiers & MK_CONTROL) != 0;
    return app_.ProcessAppMsg(msg);
}

int TAppFrameHost::Accelerator(unsigned key, unsigned modifiers) const
{
    return app_.AcceleratorCommand(key, AcceleratorFlags(modifiers));
}

bool TAppFrameHost::IsShortcutKey(unsigned key, unsigned modifiers) const
{
    // Both tables are asked even when no page is open, unlike in Accelerator: the question is
    // whether the key is a shortcut at all, not whether it would run now.
    return TranslateAccelerator({ zarnMDIChild::MenuId, zarnFrame::MenuId }, key, AcceleratorFlags(modifiers)) != 0;
}

bool TAppFrameHost::PreviewMouseMove()
{
    TAppMsg msg;
    msg.kind = TAppMsg::MouseMove;
    return app_.ProcessAppMsg(msg);
}

void TAppFrameHost::MenuOpened()
{
    TAppMsg msg;
    msg.kind = TAppMsg::InitMenu;
    // The result is dropped, as a menu opens in any case; the message only renews the help cursor
    // in help mode.
    app_.ProcessAppMsg(msg);
}

bool TAppFrameHost::PreviewMenuIdle()
{
    TAppMsg msg;
    msg.kind = TAppMsg::MenuIdle;
    // True means F1 is down and help mode is now on, so the command that comes out of the menu
    // opens its help topic.
    return app_.ProcessAppMsg(msg);
}
