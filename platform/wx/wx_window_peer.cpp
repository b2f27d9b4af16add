// The wx canvas behind a program window: painting, caret, input and scroll bars.
#include "platform/wx/wx_window_peer.h"

#include <set>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <cairo.h>

#include "platform/charset.h"
#include "platform/scroll_bar.h"
#include "platform/scroller.h"
#include "platform/virtual_keys.h"
#include "platform/wx/wx_backend.h"

namespace {

// One row of KeyMap. VirtualKey searches from the top and takes the first match, and several wx
// codes may share a virtual key, as WXK_RETURN and WXK_NUMPAD_ENTER do.
struct TKeyMap {
    int wx;
    unsigned vk;
};

// wx key codes of the keys that are not letters, digits or printable ASCII.
constexpr TKeyMap KeyMap[] = {
    { WXK_BACK, VK_BACK }, { WXK_TAB, VK_TAB }, { WXK_RETURN, VK_RETURN }, { WXK_ESCAPE, VK_ESCAPE },
    { WXK_SPACE, VK_SPACE }, { WXK_DELETE, VK_DELETE }, { WXK_SHIFT, VK_SHIFT }, { WXK_ALT, VK_MENU },
    { WXK_CONTROL, VK_CONTROL }, { WXK_RAW_CONTROL, VK_CONTROL }, { WXK_PAUSE, VK_PAUSE },
    { WXK_CAPITAL, VK_CAPITAL }, { WXK_END, VK_END }, { WXK_HOME, VK_HOME }, { WXK_LEFT, VK_LEFT },
    { WXK_UP, VK_UP }, { WXK_RIGHT, VK_RIGHT }, { WXK_DOWN, VK_DOWN }, { WXK_INSERT, VK_INSERT },
    { WXK_PAGEUP, VK_PRIOR }, { WXK_PAGEDOWN, VK_NEXT }, { WXK_NUMLOCK, VK_NUMLOCK },
    { WXK_SCROLL, VK_SCROLL }, { WXK_MULTIPLY, VK_MULTIPLY }, { WXK_ADD, VK_ADD },
    { WXK_SUBTRACT, VK_SUBTRACT }, { WXK_DECIMAL, VK_DECIMAL }, { WXK_DIVIDE, VK_DIVIDE },
    { WXK_NUMPAD_ENTER, VK_RETURN }, { WXK_NUMPAD_HOME, VK_HOME }, { WXK_NUMPAD_END, VK_END },
    { WXK_NUMPAD_LEFT, VK_LEFT }, { WXK_NUMPAD_RIGHT, VK_RIGHT }, { WXK_NUMPAD_UP, VK_UP },
    { WXK_NUMPAD_DOWN, VK_DOWN }, { WXK_NUMPAD_PAGEUP, VK_PRIOR }, { WXK_NUMPAD_PAGEDOWN, VK_NEXT },
    { WXK_NUMPAD_INSERT, VK_INSERT }, { WXK_NUMPAD_DELETE, VK_DELETE },
    { WXK_NUMPAD_MULTIPLY, VK_MULTIPLY }, { WXK_NUMPAD_ADD, VK_ADD },
    { WXK_NUMPAD_SUBTRACT, VK_SUBTRACT }, { WXK_NUMPAD_DECIMAL, VK_DECIMAL },
    { WXK_NUMPAD_DIVIDE, VK_DIVIDE },
    { ';', VK_OEM_1 }, { '=', VK_OEM_PLUS }, { ',', VK_OEM_COMMA }, { '-', VK_OEM_MINUS },
    { '.', VK_OEM_PERIOD }, { '/', VK_OEM_2 }, { '`', VK_OEM_3 }, { '[', VK_OEM_4 },
    { '\\', VK_OEM_5 }, { ']', VK_OEM_6 }, { '\'', VK_OEM_7 },
};

// The virtual key of a wx key code; 0 for a key the program has no code for.
unsigned VirtualKey(int code)
{
    // Virtual keys of letters and digits equal their ASCII codes, so these need no table row;
    // lower case is folded to upper below, 'q' giving 'Q'.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return unsigned(code);
    if (code >= 'a' && code <= 'z')
        return unsigned(code - 'a' + 'A');
    // Both sets of function keys run without gaps, so the distance from F1 carries over: WXK_F5 is
    // 4 past WXK_F1 and gives VK_F1 + 4.
    if (code >= WXK_F1 && code <= WXK_F12)
        return VK_F1 + unsigned(code - WXK_F1);
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return VK_NUMPAD0 + unsigned(code - WXK_NUMPAD0);
    for (const TKeyMap& m : KeyMap)
        if (m.wx == code)
            return m.vk;
    // Key drops an event with code 0 before it is dispatched or remembered as held.
    return 0;
}

// The keysym of the AltGr key (ISO_Level3_Shift).
constexpr unsigned AltGrKeysym = 0xFE03;

// Shift, Ctrl and Alt as the event has them. wx reports AltGr as Ctrl+Alt, as Windows does; while
// AltGr is held (altGr), a key is neither a Ctrl nor an Alt combination.
unsigned Modifiers(const wxKeyboardState& state, bool altGr = false)
{
    // RawControlDown asks for the real Ctrl key; ControlDown would mean Command on macOS.
    unsigned m = (state.ShiftDown() ? MK_SHIFT : 0) | (state.RawControlDown() ? MK_CONTROL : 0) |
                 (state.AltDown() ? MK_ALT : 0);
    // Both bits must be present before they are removed. Shift+AltGr, reported as Shift+Ctrl+Alt,
    // comes out as MK_SHIFT alone.
    if (altGr && (m & (MK_CONTROL | MK_ALT)) == (MK_CONTROL | MK_ALT))
        m &= ~(MK_CONTROL | MK_ALT);
    return m;
}

// Modifiers is called without altGr, so a mouse event during AltGr keeps the Ctrl and Alt bits wx
// reports.
unsigned MouseKeys(const wxMouseEvent& e)
{
    return Modifiers(e) | (e.LeftIsDown() ? MK_LBUTTON : 0) | (e.RightIsDown() ? MK_RBUTTON : 0) |
           (e.MiddleIsDown() ? MK_MBUTTON : 0);
}

wxStockCursor StockCursor(int id)
{
    // An id without a case here gets the arrow, so there is a cursor for any value.
    switch (id) {
    case IDC_IBEAM: return wxCURSOR_IBEAM;
    case IDC_WAIT: return wxCURSOR_WAIT;
    case IDC_MOVE: return wxCURSOR_SIZING;
    case IDC_HELP: return wxCURSOR_QUESTION_ARROW;
    default: return wxCURSOR_ARROW;
    }
}

// The Windows scroll request of a wx scroll event; -1 for none.
int ScrollCode(wxEventType type)
{
    // wx event types are run-time values, not constants, so they can't be the labels of a switch.
    if (type == wxEVT_SCROLLWIN_TOP) return SB_TOP;
    if (type == wxEVT_SCROLLWIN_BOTTOM) return SB_BOTTOM;
    if (type == wxEVT_SCROLLWIN_LINEUP) return SB_LINEUP;
    if (type == wxEVT_SCROLLWIN_LINEDOWN) return SB_LINEDOWN;
    if (type == wxEVT_SCROLLWIN_PAGEUP) return SB_PAGEUP;
    if (type == wxEVT_SCROLLWIN_PAGEDOWN) return SB_PAGEDOWN;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK) return SB_THUMBTRACK;
    // The end of a drag carries the final position, which Windows calls SB_THUMBPOSITION; the
    // moves before it are SB_THUMBTRACK.
    if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return SB_THUMBPOSITION;
    return -1;
}

} // namespace

// The wx window that shows a program window. It holds a plain pointer back to the window, cut by
// the peer before the window goes.
class TWxCanvas : public wxWindow {
public:
    TWxCanvas(wxWindow* parent, TWxWindowPeer& peer, long style)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), peer_(&peer)
    {
        // wx must not erase the background itself: OnPaint covers the canvas from the back buffer,
        // and an erase before it would flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &TWxCanvas::OnPaint, this);
        Bind(wxEVT_SIZE, &TWxCanvas::OnSize, this);
        // Idle time brings to the screen what the program changed outside an input handler, for
        // example from a timer.
        Bind(wxEVT_IDLE, [this](wxIdleEvent& e) { if (peer_) peer_->Sync(); e.Skip(); });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { Key(e, true); });
        Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) { Key(e, false); });
        Bind(wxEVT_CHAR, &TWxCanvas::OnChar, this);
        const std::pair<wxEventTypeTag<wxMouseEvent>, TMouseMessage> buttons[] = {
            { wxEVT_MOTION, TMouseMessage::Move },
            { wxEVT_LEFT_DOWN, TMouseMessage::LButtonDown },
            { wxEVT_LEFT_UP, TMouseMessage::LButtonUp },
            { wxEVT_LEFT_DCLICK, TMouseMessage::LButtonDblClk },
            { wxEVT_RIGHT_DOWN, TMouseMessage::RButtonDown },
            { wxEVT_RIGHT_UP, TMouseMessage::RButtonUp },
            { wxEVT_RIGHT_DCLICK, TMouseMessage::RButtonDblClk },
            { wxEVT_MIDDLE_DOWN, TMouseMessage::MButtonDown },
            { wxEVT_MIDDLE_UP, TMouseMessage::MButtonUp },
        };
        // Each handler captures its own message by value, because the loop variable is gone when
        // the event arrives.
        for (const auto& [type, message] : buttons)
            Bind(type, [this, message](wxMouseEvent& e) { Mouse(e, message); });
        Bind(wxEVT_MOUSEWHEEL, &TWxCanvas::OnWheel, this);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { Focus(true); });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent&) { Focus(false); });
        // wx asserts when a window that captured the mouse has no handler for losing it. The
        // program window is told here, so that it stops counting on the capture.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
            if (peer_)
                peer_->window_.ReleaseCapture();
        });
        for (const wxEventTypeTag<wxScrollWinEvent>& type : { wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                                  wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                                  wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE })
            Bind(type, &TWxCanvas::OnScroll, this);
    }

    // Called by the peer's destructor. The handlers test peer_ first, so events that arrive while
    // the canvas is being destroyed no longer reach the program window.
    void Detach() { peer_ = nullptr; }

    // Keys a page does not use still reach the menus and the accelerators: a program window lets
    // wx see every key after it.
    bool AcceptsFocus() const override { return true; }

private:
    void OnPaint(wxPaintEvent&)
    {
        // The paint DC is made even when there is nothing to draw: a paint event handled without
        // one leaves the area invalid, and the system may ask again without end.
        wxPaintDC dc(this);
        if (!peer_)
            return;
        TWindow& window = peer_->window_;
        // Pending areas are painted into the buffer first, so the copy below doesn't show old
        // content.
        if (window.GetBackBuffer().IsInvalid())
            window.UpdateWindow();
        auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
        if (!cr)
            return;
        cairo_save(cr);
        cairo_set_source_surface(cr, window.GetBackBuffer().Surface(), 0, 0);
        // At a scale above 1 the buffer's logical pixels are drawn as blocks, not blurred.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        // SOURCE replaces the screen pixels instead of blending the buffer over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        if (peer_->IsCaretDrawn()) {
            const TRect r = peer_->CaretRect();
            // The caret is drawn only on the screen, never into the buffer, so hiding it takes no
            // more than a repaint of its rectangle. DIFFERENCE with white inverts: a channel of
            // 255 becomes 0, and one of 0 becomes 255.
            cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }

    void OnSize(wxSizeEvent& e)
    {
        if (peer_) {
            const wxSize size = GetClientSize();
            // The window learns its new size before Sync runs, so that Sync sends on what the
            // change made invalid and sets the scroll bars for the new size.
            peer_->window_.SetClientSize(TSize(size.x, size.y));
            Refresh(false);
            peer_->Sync();
        }
        e.Skip();
    }

    void Key(wxKeyEvent& e, bool down)
    {
        // Skipped always, so that wx makes the character event and the menus see the key.
        e.Skip();
        // Recorded before Modifiers is called below, and even without a peer, so the state follows
        // each AltGr event that comes here.
        if (e.GetRawKeyCode() == AltGrKeysym)
            alt_gr_ = down;
        if (!peer_)
            return;
        TKeyEvent key;
        key.Key = VirtualKey(e.GetKeyCode());
        key.Modifiers = Modifiers(e, alt_gr_);
        if (key.Key == 0)
            return;
        // wx leaves its own repeat flag unset for some key events, so the window keeps which keys
        // are down itself.
        key.WasDown = down && !keys_down_.insert(key.Key).second;
        // Inserting a key already in the set fails, which is how a repeat gets WasDown. Releasing
        // forgets the key: holding A gives false, then true, true, and the next press after a
        // release gives false again. A release itself has WasDown false.
        if (!down)
            keys_down_.erase(key.Key);
        if (down)
            peer_->window_.DispatchKeyDown(key);
        else
            peer_->window_.DispatchKeyUp(key);
        if (peer_)
            peer_->Sync();
    }

    void OnChar(wxKeyEvent& e)
    {
        const wxChar code = e.GetUnicodeKey();
        // With AltGr held, Ctrl and Alt are gone from the mask, so an "@" typed with AltGr passes
        // the Alt test below and is dispatched as a plain character.
        const unsigned modifiers = Modifiers(e, alt_gr_);
        // Alt with a letter is a menu's mnemonic; Delete and the keys without a character make none.
        if (!peer_ || code == WXK_NONE || code == WXK_DELETE || (modifiers & (MK_ALT | MK_CONTROL)) == MK_ALT) {
            // Skipping hands the event on to wx, which looks for the mnemonic.
            e.Skip();
            return;
        }
        const int byte = UnicodeToCp1252(char32_t(code));
        // A character outside Windows-1252, such as U+0416, is refused with a beep. The second
        // test refuses positions from 0x80 to 0x9F that hold no character, such as 0x81; the euro
        // sign at 0x80 has one and passes.
        if (byte < 0 || (byte >= 0x80 && byte <= 0x9F && Cp1252ToUnicode(uint8_t(byte)) == 0)) {
            Backend().Beep();
            return;
        }
        TCharEvent ch;
        ch.Char = static_cast<unsigned char>(byte);
        ch.Modifiers = modifiers;
        peer_->window_.DispatchChar(ch);
        if (peer_)
            peer_->Sync();
    }

    void Mouse(wxMouseEvent& e, TMouseMessage message)
    {
        if (!peer_)
            return;
        // A press or a double click asks for the focus if the canvas lacks it; a move or a release
        // leaves it where it is.
        if (message != TMouseMessage::Move && message != TMouseMessage::LButtonUp &&
            message != TMouseMessage::RButtonUp && message != TMouseMessage::MButtonUp && !HasFocus())
            SetFocus();
        peer_->window_.DispatchMouse(message, { TPoint(e.GetX(), e.GetY()), MouseKeys(e) });
        if (peer_)
            peer_->Sync();
    }

    void OnWheel(wxMouseEvent& e)
    {
        // Sideways wheels go on to wx, and so does a delta of 0, which would divide by zero below.
        if (!peer_ || e.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || e.GetWheelDelta() == 0) {
            e.Skip();
            return;
        }
        TWheelEvent wheel;
        wheel.Point = TPoint(e.GetX(), e.GetY());
        // Scales the rotation to Windows' units of 120 a notch. Multiplying first keeps part
        // notches: rotation 15 of delta 30 gives 15 * 120 / 30 = 60, where dividing first would
        // give 0.
        wheel.Delta = e.GetWheelRotation() * WHEEL_DELTA / e.GetWheelDelta();
        wheel.Keys = MouseKeys(e);
        peer_->window_.DispatchMouseWheel(wheel);
        if (peer_)
            peer_->Sync();
    }

    void Focus(bool in)
    {
        // Keys released while another window has the focus send no event here. Without clearing,
        // the next press of such a key would pass for a repeat, and AltGr would seem held still.
        alt_gr_ = false;
        keys_down_.clear();
        if (!peer_)
            return;
        if (in)
            peer_->window_.DispatchSetFocus();
        else
            peer_->window_.DispatchKillFocus();
        // The caret follows the focus: CaretChanged starts its blinking or stops it after the
        // window has handled the change.
        if (peer_) {
            peer_->CaretChanged();
            peer_->Sync();
        }
    }

    void OnScroll(wxScrollWinEvent& e)
    {
        // The event isn't skipped, so wx does not scroll by itself; Sync moves the thumb to where
        // the scroller ended up.
        const int code = ScrollCode(e.GetEventType());
        if (!peer_ || code < 0)
            return;
        const int bar = e.GetOrientation() == wxHORIZONTAL ? SB_HORZ : SB_VERT;
        peer_->window_.ScrollEvent(bar, unsigned(code), e.GetPosition());
        // A request is closed with SB_ENDSCROLL, except while the thumb is dragged; the drag gets
        // its one when the thumb is released.
        if (code != SB_THUMBTRACK && peer_)
            peer_->window_.ScrollEvent(bar, SB_ENDSCROLL, e.GetPosition());
        if (peer_)
            peer_->Sync();
    }

    // Not owned; null once Detach has run.
    TWxWindowPeer* peer_;
    bool alt_gr_ = false;  // the AltGr key is held
    std::set<unsigned> keys_down_;  // virtual keys pressed and not yet released here
};

// Lends the file's own key mapping to other files, with the same 0 for an unknown key.
unsigned WxVirtualKey(int code)
{
    return VirtualKey(code);
}

// Without a parent the peer makes a frame of its own around the canvas; frame_ then decides in
// Show, SetClientSize and the destructor which of the two windows is acted on.
TWxWindowPeer::TWxWindowPeer(TWindow& window, wxWindow* parent) : window_(window)
{
    // wxWANTS_CHARS lets Tab, Enter and the arrows reach the canvas instead of moving the focus
    // between controls.
    long style = wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE;
    // Bars with nothing to scroll stay visible but disabled, so the client area doesn't change
    // width or height with the content.
    if (window.Attr.Style & (WS_HSCROLL | WS_VSCROLL))
        style |= wxALWAYS_SHOW_SB;
    if (window.Attr.Style & WS_HSCROLL)
        style |= wxHSCROLL;
    if (window.Attr.Style & WS_VSCROLL)
        style |= wxVSCROLL;
    if (!parent) {
        frame_ = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("vexu"));
        parent = frame_;
    }
    canvas_ = new TWxCanvas(parent, *this, style);
    canvas_->SetCursor(wxCursor(StockCursor(window.GetCursor())));
}

// The order matters: the timer's callback uses this peer, so it stops first; the canvas is
// detached before its destruction can send more events; and wx wants the mouse released before a
// window that holds it goes.
TWxWindowPeer::~TWxWindowPeer()
{
    blink_.Stop();
    canvas_->Detach();
    if (canvas_->HasCapture())
        canvas_->ReleaseMouse();
    // The frame destroys the canvas as its child, so only one of the two is destroyed here.
    if (frame_)
        frame_->Destroy();
    else
        canvas_->Destroy();
}

// Null for a null window, for one without a peer and for a peer of another backend's type.
TWxWindowPeer* TWxWindowPeer::Of(TWindow* window)
{
    return window ? dynamic_cast<TWxWindowPeer*>(window->GetPeer()) : nullptr;
}

wxWindow* TWxWindowPeer::GetCanvas() const
{
    return canvas_;
}

void TWxWindowPeer::Show(bool show)
{
    canvas_->Show(show);
    if (frame_)
        frame_->Show(show);
}

void TWxWindowPeer::SetClientSize(const TSize& size)
{
    // The size asked for leaves out the scroll bars, so they are added: with a vertical bar 15
    // pixels wide, 400 x 300 becomes 415 x 300. A frame's client area gets that outer size because
    // the canvas fills it.
    const wxSize outer = canvas_->ClientToWindowSize(wxSize(size.cx, size.cy));
    if (frame_)
        frame_->SetClientSize(outer);
    else
        canvas_->SetSize(outer);
}

void TWxWindowPeer::SetFocus()
{
    canvas_->SetFocus();
}

void TWxWindowPeer::SetCapture(bool capture)
{
    // wx stacks captures and asserts on a release without one, so repeated calls must not capture
    // or release twice.
    if (capture && !canvas_->HasCapture())
        canvas_->CaptureMouse();
    else if (!capture && canvas_->HasCapture())
        canvas_->ReleaseMouse();
}

void TWxWindowPeer::CursorChanged(int id)
{
    canvas_->SetCursor(wxCursor(StockCursor(id)));
}

TPoint TWxWindowPeer::ClientToScreen(const TPoint& client) const
{
    const wxPoint p = canvas_->ClientToScreen(wxPoint(client.x, client.y));
    return TPoint(p.x, p.y);
}

bool TWxWindowPeer::CaretVisible() const
{
    // Says whether the window has a caret to show now, whatever the phase of the blinking.
    return window_.HasFocus() && window_.GetCaret().IsShown();
}

TRect TWxWindowPeer::CaretRect() const
{
    const TCaret& caret = window_.GetCaret();
    return TRect(caret.GetPos(), caret.GetSize());
}

void TWxWindowPeer::CaretChanged()
{
    // A changed caret starts in its visible phase, so it can be seen while it moves during typing.
    // With no current backend or a blink time of 0 the timer stops and the caret stays on.
    caret_on_ = true;
    RefreshCaret();
    const unsigned blink = TWxBackend::Current() ? TWxBackend::Current()->GetCaretBlinkTime() : 0;
    if (CaretVisible() && blink > 0) {
        blink_.Start(blink, true, [this] { Blink(); });
    } else {
        blink_.Stop();
    }
}

void TWxWindowPeer::Blink()
{
    caret_on_ = !caret_on_;
    RefreshCaret();
}

void TWxWindowPeer::RefreshCaret()
{
    // The rectangle the screen showed the caret in, and the one it shows it in now.
    auto refresh = [this](const TRect& r) {
        if (!r.IsEmpty())
            canvas_->RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), false);
    };
    // The old rectangle is refreshed before drawn_caret_ is overwritten, or a caret moved from x
    // 10 to x 18 would leave its image at 10. A hidden caret is kept as an empty rectangle, which
    // is not refreshed.
    refresh(drawn_caret_);
    drawn_caret_ = IsCaretDrawn() ? CaretRect() : TRect();
    refresh(drawn_caret_);
}

bool TWxWindowPeer::IsOnScreen() const
{
    return canvas_->IsShownOnScreen();
}

TRect TWxWindowPeer::ScreenRect() const
{
    // Covers the client area only, in screen coordinates; the scroll bars are left out.
    const wxPoint origin = canvas_->ClientToScreen(wxPoint(0, 0));
    const wxSize size = canvas_->GetClientSize();
    return TRect(TPoint(origin.x, origin.y), TSize(size.x, size.y));
}

TBitmap TWxWindowPeer::ScreenPicture() const
{
    // Reads the pixels the canvas shows rather than the back buffer, so a drawn caret is in the
    // picture.
    const wxSize size = canvas_->GetClientSize();
    wxBitmap copy(size);
    {
        // The block ends the memory DC, which lets go of the bitmap before ConvertToImage reads
        // it.
        wxClientDC screen(canvas_);
        wxMemoryDC target(copy);
        target.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    const wxImage image = copy.ConvertToImage();
    TBitmap picture(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            picture.SetPixel(x, y, TColor(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
    return picture;
}

void TWxWindowPeer::RepaintScreen()
{
    // Refresh only marks the canvas invalid; Update makes the paint happen before this returns.
    canvas_->Refresh(false);
    canvas_->Update();
}

// Carries the window's state to the screen. The input handlers call it after a dispatch, and idle
// time catches the rest, so it must cost little when nothing has changed.
void TWxWindowPeer::Sync()
{
    TBackBuffer& buffer = window_.GetBackBuffer();
    // Painting comes first, so that what it draws is among the unshown rectangles taken below.
    if (buffer.IsInvalid())
        window_.UpdateWindow();
    if (buffer.IsUnshown()) {
        // RefreshRect only queues the areas; OnPaint copies them later from the buffer. MarkShown
        // then keeps the next Sync from queuing them again.
        for (const TRect& r : buffer.GetUnshownRegion().GetRects())
            canvas_->RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), false);
        buffer.MarkShown();
    }
    SyncScrollBars();
}

void TWxWindowPeer::SyncScrollBars()
{
    const TScroller* scroller = window_.Scroller.get();
    const struct {
        int bar;
        int orient;
        unsigned style;
    } bars[] = { { SB_HORZ, wxHORIZONTAL, WS_HSCROLL }, { SB_VERT, wxVERTICAL, WS_VSCROLL } };
    for (const auto& b : bars) {
        // A bar the window's style lacks is left alone.
        if (!(window_.Attr.Style & b.style))
            continue;
        // These values stand for a bar with no scroller or one disabled: a thumb as long as the
        // range leaves nothing to scroll.
        int pos = 0, thumb = 1, range = 1;
        if (scroller && window_.IsScrollBarEnabled(b.bar)) {
            // Windows' range runs 0..XRange with a page of XPage; wx's range counts the page too.
            const bool horz = b.bar == SB_HORZ;
            pos = int(horz ? scroller->XPos : scroller->YPos);
            // At least 1, so a page of 0 still gives a thumb. With XRange 100 and XPage 20 the wx
            // range is 120, and the last position is 120 - 20 = 100, as on Windows.
            thumb = std::max(horz ? scroller->XPage : scroller->YPage, 1);
            range = int(horz ? scroller->XRange : scroller->YRange) + thumb;
        }
        // Set only on a difference, because Sync comes here at each idle event and would otherwise
        // update the bars again and again.
        if (canvas_->GetScrollPos(b.orient) != pos || canvas_->GetScrollThumb(b.orient) != thumb ||
            canvas_->GetScrollRange(b.orient) != range)
            canvas_->SetScrollbar(b.orient, pos, thumb, range);
    }
}
