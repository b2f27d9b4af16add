/*
 * Operates dialogs that are really on screen, on behalf of a script: it reads what the widgets
 * show, and acts through simulated pointer and keys or by changing a widget and letting the change
 * be reported. After an action it lets the event loop run, so that the dialog has reacted before
 * the script looks again. WxRunScripted installs a backend that forwards all but the dialog and
 * sheet calls to the one before it. That backend queues the script and then starts the modal run,
 * so the script executes inside the run's own event loop. What the script throws is kept until
 * that run has returned and is rethrown then.
 */
#include "platform/wx/wx_dialog_driver.h"

#include <chrono>
#include <exception>
#include <memory>
#include <utility>
#include <functional>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "platform/backend.h"
#include "platform/charset.h"
#include "platform/dialog.h"
#include "platform/property_sheet.h"
#include "platform/wx/wx_dialog.h"
#include "platform/wx/wx_text.h"

namespace {

std::string FromScreen(const wxString& text)
{
    return Utf8ToCp1252(text.utf8_string());
}

// Counts the events of one type that a widget sends, before any handler sees them.
class TEventCounter : public wxEventFilter {
public:
    // The filter is registered for exactly the counter's lifetime, so the counter must exist
    // before the click and outlive the wait.
    TEventCounter(wxWindow* widget, wxEventType type) : widget_(widget), type_(type) { wxEvtHandler::AddFilter(this); }
    ~TEventCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == type_ && event.GetEventObject() == widget_)
            ++count;
        // Event_Skip lets normal processing go on; another value would end it here, and the
        // control would never hear of the click.
        return Event_Skip;
    }
    int count = 0;

private:
    // Only compared by address, never dereferenced, so it may dangle once a click has closed the
    // dialog.
    wxWindow* widget_;
    wxEventType type_;
};

// Clicks the middle of a widget with the pointer and waits until it reports the click.
void ClickWidget(wxWindow* widget, wxEventType reported)
{
    TEventCounter counter(widget, reported);
    wxUIActionSimulator pointer;
    wxRect place = widget->GetScreenRect();
    // The simulator takes screen coordinates: a widget at left 100 and 80 wide is hit at x = 140.
    pointer.MouseMove(place.GetLeft() + place.GetWidth() / 2, place.GetTop() + place.GetHeight() / 2);
    // Delivers the move before the button goes down.
    WxWaitFor([] { return true; });
    pointer.MouseClick();
    WxWaitFor([&] { return counter.count > 0; });
}

}  // namespace

// Runs events until done() holds and returns true, or false after ten seconds. done() is tested
// before the first yield, so a condition that always holds makes this a plain "handle what is
// pending", which is how most actions below use it.
bool WxWaitFor(const std::function<bool()>& done)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        // With true, a Yield inside another Yield returns quietly instead of raising an assertion.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    // Let what the event started run to its end.
    wxTheApp->Yield(true);
    return true;
}

namespace {

// Never returns null: an unknown id and a control without a widget both throw, so callers use the
// result unchecked.
wxWindow* WidgetOf(const TDialogDriver& driver, int id)
{
    TControl* control = driver.Dialog().GetControl(id);
    wxWindow* widget = control ? WxControlWindow(*control) : nullptr;
    if (!widget)
        throw std::logic_error("control " + std::to_string(id) + " of dialog " + std::to_string(driver.Id()) +
                               " is not on screen");
    return widget;
}

template <class T> T* WidgetAs(const TDialogDriver& driver, int id)
{
    auto* widget = dynamic_cast<T*>(WidgetOf(driver, id));
    if (!widget)
        throw std::logic_error("control " + std::to_string(id) + " of dialog " + std::to_string(driver.Id()) +
                               " is shown by another kind of widget");
    return widget;
}

}  // namespace

std::string TWxDialogDriver::Text(int id) const
{
    wxWindow* widget = WidgetOf(*this, id);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(widget))
        return FromScreen(edit->GetValue());
    // Must come before wxChoice: in ports where wxComboBox derives from it, the other order would
    // give the picked item instead of the text in the entry.
    if (auto* combo = dynamic_cast<wxComboBox*>(widget))
        return FromScreen(combo->GetValue());
    if (auto* choice = dynamic_cast<wxChoice*>(widget))
        return FromScreen(choice->GetStringSelection());
    // For labels and buttons; an ampersand that marks a mnemonic is part of the result.
    return FromScreen(widget->GetLabel());
}

bool TWxDialogDriver::IsChecked(int id) const
{
    wxWindow* widget = WidgetOf(*this, id);
    if (auto* radio = dynamic_cast<wxRadioButton*>(widget))
        return radio->GetValue();
    // What is not a radio button has to be a check box, or WidgetAs throws.
    return WidgetAs<wxCheckBox>(*this, id)->GetValue();
}

bool TWxDialogDriver::IsEnabled(int id) const
{
    // wx also counts the parents here: a widget in a disabled window is not enabled.
    return WidgetOf(*this, id)->IsEnabled();
}

bool TWxDialogDriver::IsVisible(int id) const
{
    // Unlike IsEnabled, this is the widget's own state: it can be true while a parent is hidden.
    return WidgetOf(*this, id)->IsShown();
}

int TWxDialogDriver::Focus() const
{
    // Climbs from the focused window through its parents until one is a control's widget; 0 means
    // the focus is in none of them.
    wxWindow* focus = wxWindow::FindFocus();
    for (auto& control : Dialog().GetControls()) {
        wxWindow* widget = WxControlWindow(*control);
        // A combo box's focus lies in its entry, a child of the widget.
        for (wxWindow* w = focus; w && widget; w = w->GetParent()) {
            if (w == widget)
                return control->GetId();
        }
    }
    return 0;
}

int TWxDialogDriver::Selection(int id) const
{
    wxWindow* widget = WidgetOf(*this, id);
    // wxNOT_FOUND (-1) when nothing is selected.
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(widget))
        return items->GetSelection();
    return TDialogDriver::Selection(id);
}

std::vector<std::string> TWxDialogDriver::Items(int id) const
{
    std::vector<std::string> items;
    // A widget without items gives an empty list, not an error.
    if (auto* list = dynamic_cast<wxItemContainerImmutable*>(WidgetOf(*this, id))) {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(FromScreen(list->GetString(i)));
    }
    return items;
}

bool TWxDialogDriver::SetText(int id, std::string_view text)
{
    return SetScreenText(id, Cp1252ToUtf8(text));
}

bool TWxDialogDriver::SetScreenText(int id, const std::string& utf8)
{
    TControl& control = UserControl(id);
    wxWindow* widget = WidgetOf(*this, id);
    widget->SetFocus();
    std::string before = control.GetText();
    // As typing does: the widget's text changes and it reports the change.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(widget))
        edit->SetValue(wxString::FromUTF8(utf8));
    else
        WidgetAs<wxComboBox>(*this, id)->SetValue(wxString::FromUTF8(utf8));
    WxWaitFor([] { return true; });
    // True when the control, not just the widget, holds the requested text; text it held already
    // counts too. With "10" in the control, a refused "1x" leaves "10" and gives false. Comparing
    // in UTF-8 makes a character that Windows-1252 lacks count as refused.
    return Cp1252ToUtf8(control.GetText()) == utf8 && (control.GetText() != before || utf8 == Cp1252ToUtf8(before));
}

bool TWxDialogDriver::Type(int id, std::string_view text)
{
    std::string before = Text(id);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(WidgetOf(*this, id))) {
        UserControl(id);
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        wxString value = edit->GetValue();
        // The text replaces the selection, or goes in at the caret when from equals to: "1234"
        // with 1 to 3 selected and "9" typed becomes "1" + "9" + "4" = "194". It is set in one
        // step, so the control sees one change, not one per character.
        edit->SetValue(value.Left(static_cast<size_t>(from)) + WxText(text) + value.Mid(static_cast<size_t>(to)));
        WxWaitFor([] { return true; });
        return Text(id) != before || text.empty();
    }
    // A combo box gets the text at its end, wherever its caret is.
    return SetText(id, before + std::string(text));
}

void TWxDialogDriver::Click(int id)
{
    UserControl(id);
    wxWindow* widget = WidgetOf(*this, id);
    // The awaited type must be the one this widget sends, or the wait lasts its full ten seconds.
    ClickWidget(widget, dynamic_cast<wxRadioButton*>(widget) ? wxEVT_RADIOBUTTON : wxEVT_CHECKBOX);
}

void TWxDialogDriver::Press(int id)
{
    // The sheet's OK and Cancel belong to its window and not to a page, so the page has no control
    // with these ids. The window is reached through the page's first control, and its buttons are
    // found by wx's ids.
    if (!Dialog().GetControl(id) && (id == IDOK || id == IDCANCEL)) {
        // A sheet's own buttons.
        wxWindow* top = wxGetTopLevelParent(WidgetOf(*this, Dialog().GetControls().front()->GetId()));
        wxWindow* button = top->FindWindow(id == IDOK ? wxID_OK : wxID_CANCEL);
        ClickWidget(button, wxEVT_BUTTON);
        return;
    }
    UserControl(id);
    wxWindow* widget = WidgetOf(*this, id);
    // A widget that is no wxButton sends no wxEVT_BUTTON, so the release of the mouse button is
    // awaited instead.
    ClickWidget(widget, dynamic_cast<wxButton*>(widget) ? wxEVT_BUTTON : wxEVT_LEFT_UP);
}

void TWxDialogDriver::Select(int id, int index)
{
    UserControl(id);
    wxWindow* widget = WidgetOf(*this, id);
    auto* items = dynamic_cast<wxItemContainer*>(widget);
    if (!items)
        Fault("control " + std::to_string(id) + " is no list or combo box");
    // As picking does: the widget selects and reports it.
    items->SetSelection(index);
    // The combo box is tested before the choice for the same reason as in Text.
    wxEventType type = dynamic_cast<wxComboBox*>(widget) ? wxEVT_COMBOBOX
                       : dynamic_cast<wxChoice*>(widget) ? wxEVT_CHOICE
                                                         : wxEVT_LISTBOX;
    // SetSelection changes the widget without sending an event, so the one a pick would cause is
    // built here; without it the control would not learn of the choice.
    wxCommandEvent event(type, widget->GetId());
    event.SetEventObject(widget);
    event.SetInt(index);
    widget->GetEventHandler()->ProcessEvent(event);
    WxWaitFor([] { return true; });
}

void TWxDialogDriver::DoubleClick(int id, int index)
{
    Select(id, index);
    // Looked up again because Select ran events: if the selection closed the dialog, this throws
    // instead of using a dead widget.
    wxWindow* widget = WidgetOf(*this, id);
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, widget->GetId());
    event.SetEventObject(widget);
    event.SetInt(index);
    widget->GetEventHandler()->ProcessEvent(event);
    WxWaitFor([] { return true; });
}

void TWxDialogDriver::FocusOn(int id)
{
    UserControl(id);
    WidgetOf(*this, id)->SetFocus();
    WxWaitFor([] { return true; });
}

void TWxDialogDriver::Cancel()
{
    wxWindow* top = wxGetTopLevelParent(WidgetOf(*this, Dialog().GetControls().front()->GetId()));
    top->Raise();
    WxWaitFor([] { return true; });
    // Simulated keys go to whatever window has the focus, so Esc is sent only if that window lies
    // in this dialog.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && wxGetTopLevelParent(focus) == top) {
        // The keyboard reaches the dialog: Esc.
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
    } else {
        // Nothing in it takes the keyboard: the close box.
        top->Close();
    }
    // Waits for the dialog to end, so a script may return right after Cancel.
    if (!WxWaitFor([this] { return !IsOpen(); }))
        Fault("neither Esc nor the close box reached the dialog");
}

bool TWxDialogDriver::SelectPage(int index)
{
    wxWindow* widget = WidgetOf(*this, Dialog().GetControls().front()->GetId());
    wxBookCtrlBase* book = nullptr;
    // The book is an ancestor of every control on its pages, so the first control is enough to
    // find it.
    for (wxWindow* w = widget; w && !book; w = w->GetParent())
        book = dynamic_cast<wxBookCtrlBase*>(w);
    if (!book)
        Fault("it is no property sheet");
    int before = CurrentPage();
    // SetSelection sends the page-changing event, which can be vetoed; the result is then false,
    // as it is when index is the current page.
    book->SetSelection(static_cast<size_t>(index));  // as a click on the tab does: asks first
    WxWaitFor([] { return true; });
    return CurrentPage() != before;
}

std::vector<TWxControlPlace> WxControlPlaces(const TDialog& dialog)
{
    std::vector<TWxControlPlace> places;
    for (auto& control : dialog.GetControls()) {
        wxWindow* widget = WxControlWindow(*control);
        // Controls without a widget are left out, so the list can be shorter than the dialog's.
        if (!widget)
            continue;
        wxRect r = widget->GetRect();
        wxSize need = WxControlNeeds(*control);
        // GetRight and GetBottom are the last pixels inside, hence the + 1: x = 10 and width 50
        // give GetRight 59 and a right edge of 60.
        places.push_back({ control->GetId(), control->GetKind(), TRect(r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1),
                           TSize(need.x, need.y), widget->IsShown() });
    }
    return places;
}

wxWindow* WxDialogOwner(const TDialog& dialog)
{
    wxWindow* window = WxDialogWindow(dialog);
    return window ? window->GetParent() : nullptr;
}

TSize WxDialogClientSize(const TDialog& dialog)
{
    wxWindow* window = WxDialogWindow(dialog);
    wxSize size = window ? window->GetClientSize() : wxSize();
    return { size.x, size.y };
}

bool WxSaveDialogPicture(const TDialog& dialog, const std::string& pngPath)
{
    wxWindow* window = WxDialogWindow(dialog);
    if (!window)
        return false;
    // Repaints what is still pending, so that the copy shows the current state.
    window->Update();
    wxClientDC screen(window);
    wxSize size = window->GetClientSize();
    wxBitmap picture(size);
    {
        // The inner block ends the memory DC before SaveFile: a bitmap should not be used
        // elsewhere while it is selected into a DC.
        wxMemoryDC memory(picture);
        if (!memory.Blit(0, 0, size.x, size.y, &screen, 0, 0))
            return false;
    }
    return picture.SaveFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG);
}

class TWxDialogsOnScreen::TBackendOnScreen : public TBackend {
public:
    // Backend() is read before this object is installed; afterwards it would return this object,
    // and each forwarded call would recurse.
    explicit TBackendOnScreen(TDialogScript script) : before_(Backend()), script_(std::move(script)) { }

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override
    {
        return before_.MessageBox(text, caption, flags);
    }
    int TrackPopupMenu(const TPopupMenu& menu, unsigned flags, const TPoint& screen) override
    {
        return before_.TrackPopupMenu(menu, flags, screen);
    }
    void Beep() override { before_.Beep(); }
    // Windows, the caret, keys, timers, posted calls, the clipboard and the file dialogs stay the
    // backend's before: a program runs on screen around the scripted dialogs.
    void CaretChanged(const TCaret& caret) override { before_.CaretChanged(caret); }
    bool IsKeyDown(unsigned key) override { return before_.IsKeyDown(key); }
    int FileSaveDialog(TFileSaveDialog& dialog) override { return before_.FileSaveDialog(dialog); }
    int FileOpenDialog(TFileOpenDialog& dialog) override { return before_.FileOpenDialog(dialog); }
    std::unique_ptr<TWindowPeer> CreatePeer(TWindow& window) override { return before_.CreatePeer(window); }
    void TimerStarted(TTimer& timer) override { before_.TimerStarted(timer); }
    void TimerStopped(TTimer& timer) override { before_.TimerStopped(timer); }
    void Post(std::function<void()> call) override { before_.Post(std::move(call)); }
    void SetClipboard(TClipboardKind kind, const TClipboardData& data) override { before_.SetClipboard(kind, data); }
    TClipboardData GetClipboard(TClipboardKind kind) override { return before_.GetClipboard(kind); }
    int ExecuteDialog(TDialog& dialog) override
    {
        // Queued first, because the next call returns only when the dialog has ended. For the same
        // reason the lambdas can hold the dialog by reference. The driver itself is made later,
        // when the window exists.
        Later([&dialog] { return std::make_unique<TWxDialogDriver>(dialog); }, [&dialog] { dialog.EndDialog(IDCANCEL); });
        return WxExecuteDialog(dialog, nullptr);
    }
    // Starts no script; only the two modal calls do.
    void ShowModelessDialog(TDialog& dialog) override { WxShowModelessDialog(dialog, nullptr); }
    int ExecutePropertySheet(TPropertySheet& sheet) override
    {
        Later([&sheet] { return std::make_unique<TWxDialogDriver>(sheet); }, [&sheet] { sheet.PressCancel(); });
        return WxExecutePropertySheet(sheet, nullptr);
    }

    TBackend& before_;
    std::exception_ptr fault_;

private:
    // Runs the script once the modal run has started.
    void Later(std::function<std::unique_ptr<TWxDialogDriver>()> driver, std::function<void()> end)
    {
        // Without a script the dialog simply runs until something else ends it.
        if (!script_)
            return;
        // The call stays pending until the modal run's loop picks it up. Every modal dialog or
        // sheet opened under this backend queues the same script, nested ones included; the
        // driver's Id() tells them apart.
        wxTheApp->CallAfter([this, driver, end] {
            try {
                WxWaitFor([] { return true; });  // the window settles: shown, its focus placed
                auto hands = driver();
                script_(*hands);
                // A dialog left open would keep the modal run from returning, so this counts as a
                // failure and the handler below ends it.
                if (hands->IsOpen())
                    throw std::logic_error("the script of dialog " + std::to_string(hands->Id()) +
                                           " returned with the dialog still open");
            } catch (...) {
                // Kept rather than thrown on through wx's event loop; end() then makes the modal
                // run return, so that Rethrow can be reached.
                fault_ = std::current_exception();
                end();
            }
        });
    }
    TDialogScript script_;
};

TWxDialogsOnScreen::TWxDialogsOnScreen(TDialogScript script)
    : backend_(std::make_unique<TBackendOnScreen>(std::move(script)))
{
    SetBackend(backend_.get());
}

TWxDialogsOnScreen::~TWxDialogsOnScreen()
{
    // Puts back the backend found at construction, so nested instances must go in reverse order.
    SetBackend(&backend_->before_);
}

void TWxDialogsOnScreen::Rethrow()
{
    // The exchange clears the fault, so it is thrown once only.
    if (backend_->fault_)
        std::rethrow_exception(std::exchange(backend_->fault_, nullptr));
}

void WxEnsureApp()
{
    if (wxTheApp)
        return;
    // Static, so that the arguments live as long as the application started with them.
    static int argc = 1;
    static char name[] = "vexu-tests";
    static char* argv[] = { name, nullptr };
    wxApp::SetInstance(new wxApp);
    wxEntryStart(argc, argv);
    // No main loop is entered: modal runs and WxWaitFor handle the events.
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
}

int WxRunScripted(TDialog& dialog, const TDialogScript& script)
{
    TWxDialogsOnScreen screen(script);
    int result = dialog.Execute();
    // After a failed script this throws, so the result of the forced cancel is never returned; the
    // destructor still restores the backend.
    screen.Rethrow();
    return result;
}

int WxRunScripted(TPropertySheet& sheet, const TDialogScript& script)
{
    TWxDialogsOnScreen screen(script);
    int result = sheet.Execute();
    screen.Rethrow();
    return result;
}
