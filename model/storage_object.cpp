/*
 * Gives page elements their default behaviour: walking the tree of children, escaping text for
 * HTML, showing the selection and the drop target, and answering mouse and key events. Painting,
 * hit tests, offsets and link checks go down through the children, while the root, the application
 * and the move mode are reached through the view, so an element without a view skips them or
 * answers a default. Select hands over to the root's ShowSelection; the base form here changes one
 * element's frame and turns to ShowMoveTarget while the application is moving something. Seldom
 * used fields sit in a record that Rare makes on demand.
 */
#include "model/storage_object.h"

#include <array>
#include <cassert>
#include <cstring>
#include <ostream>

#include "model/editor_app.h"
#include "model/html_entities.h"
#include "model/manipulation_object.h"
#include "model/page_out.h"
#include "model/page_view.h"
#include "model/so_layout.h"
#include "platform/dc.h"
#include "platform/message_bar.h"
#include "platform/message_box.h"
#include "platform/scroll_bar.h"
#include "platform/virtual_keys.h"
#include "resources/string_table.h"
#include "settings/app_data.h"

namespace {

// The status bar shows at most this many characters of an element's description.
constexpr size_t DescriptionLimit = 39;

// format with its first "%s" replaced by the argument.
std::string FormatWith(std::string_view format, std::string_view argument)
{
    // Only the first "%s" is replaced and the inserted text is not searched again, so a "%s"
    // inside the argument stays. A format without one comes back unchanged.
    std::string text(format);
    size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

// String-table number of an element's name by its kind and the variant within the kind;
// 33 (the empty text) for a kind without a name, -1 for a variant without one.
int DescriptionId(int kind, int variant)
{
    // first is the variant that the first number of the list belongs to. A List of variant 2
    // counts from 1, so it takes index 1 and answers 19; variant 0 gives index -1 and so answers
    // -1.
    auto pick = [variant](std::initializer_list<int> ids, int first) {
        int i = variant - first;
        return i >= 0 && i < int(ids.size()) ? ids.begin()[i] : -1;
    };
    switch (kind) {
    case ElementKind::Rule: return 13;
    case ElementKind::Text: return pick({ 5, 23, 24, 25, 26, 11, 10, 9, 8, 7, 6, 27 }, 0);
    case ElementKind::List: return pick({ 14, 19, 20 }, 1);
    case ElementKind::ListItem: return pick({ 15, 22, 21 }, 1);
    case ElementKind::Form: return 16;
    case ElementKind::FormField: return pick({ 53, 54, 55, 56, 57, 58, 59, 60 }, 1);
    case ElementKind::Table: return 28;
    case ElementKind::Cell: return 30;
    case ElementKind::Main: return 18;
    default: return 33;
    }
}

void LinkWarning(int id, const char* caption)
{
    MessageBox(LoadString(id), caption, MB_OK | MB_ICONINFORMATION);
}

}

// Left to themselves the members would go in reverse order of declaration, the screen objects
// before the children; clearing both here turns that round. The derived part of the element is
// already gone by now, which is why a class that holds pieces as members has to empty the list in
// its own destructor.
TStorageObject::~TStorageObject()
{
    // The children first, in order, then the screen objects.
    children_.clear();
    pieces_.clear();
}

TStorageObject::TRareParts& TStorageObject::Rare()
{
    if (!rare_)
        rare_ = std::make_unique<TRareParts>();
    return *rare_;
}

std::string& TStorageObject::GetExtraAttributes()
{
    return Rare().extra_attributes;
}

const std::string& TStorageObject::ExtraAttributes() const
{
    // One shared empty string, so that a reference can be answered without making the rare record
    // just for reading.
    static const std::string none;
    return rare_ ? rare_->extra_attributes : none;
}

// An empty text never makes the rare record; it only clears one that is already there.
void TStorageObject::SetExtraAttributes(std::string text)
{
    if (!text.empty())
        Rare().extra_attributes = std::move(text);
    else if (rare_)
        rare_->extra_attributes.clear();
}

// Sets neither parent nor view on the child: both must have been given to it before, as its
// constructor does. The answered pointer is to the element itself, not to its slot in the list.
TStorageObject* TStorageObject::AddChild(std::unique_ptr<TStorageObject> child)
{
    children_.push_back(std::move(child));
    return children_.back().get();
}

void TPieceDeleter::operator()(TManipulationObject* piece) const
{
    if (!piece->IsHeldByOwner())
        delete piece;
}

TManipulationObject* TStorageObject::AddPiece(std::unique_ptr<TManipulationObject> piece)
{
    // The piece changes from a pointer with the default deleter to one with TPieceDeleter, so from
    // here on IsHeldByOwner decides whether dropping it from the list deletes it.
    pieces_.push_back(TPieces::value_type(piece.release()));
    return pieces_.back().get();
}

int TStorageObject::WriteEscaped(std::ostream& os, std::string_view text, int& column)
{
    TPageOut out(os);
    return AppendEscaped(out, text, column);
}

int TStorageObject::AppendEscaped(TPageOut& out, std::string_view text, int& column)
{
    // Read once, so one call escapes its whole text by the same rule.
    const bool keep_high = TKeepHighBytes::Active();
    for (size_t at = 0; at < text.size(); ++at) {
        // The bytes that stay as they are go out together.
        size_t plain = at;
        while (plain < text.size() && !Escapes(text[plain], keep_high))
            ++plain;
        out.append(text.data() + at, plain - at);
        column += int(plain - at);
        if (plain == text.size())
            break;
        // AppendEscape answers how many bytes it took, and the loop adds one more, hence the -1.
        // For "a<b" the first round writes "a" and "&lt;" and leaves at on 1; the next starts at 2
        // and writes "b". The column has then advanced by 1 + 4 + 1 = 6.
        at = plain + AppendEscape(out, text, plain, column) - 1;
    }
    return column;
}

size_t TStorageObject::AppendEscape(TPageOut& out, std::string_view text, size_t at, int& column)
{
    if (text[at] == KeptReferenceMark) {
        const size_t kept = KeptReferenceLength(text, at);
        // A mark without its reference is swallowed: one byte is taken, nothing is written and the
        // column stays. Answering 0 here would make the caller meet the same mark for ever.
        if (kept == 0)
            return 1;
        out += text.substr(at, kept);
        // The mark is written but does not count as a column: a kept length of 7 advances the
        // column by 6, while 7 bytes are taken from the text.
        column += int(kept - 1);
        return kept;
    }
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    const TSixteen& reference = References()[uint8_t(text[at])];
    const uint8_t size = reference[SixteenWidth - 1];
    out.Append(reference, size);
    column += size;
    return 1;
}

const std::array<TSixteen, 256>& TStorageObject::References()
{
    // Built on the first call and shared from then on. Bytes without a reference keep a length of
    // 0, so AppendEscape must only be given bytes for which Escapes is true.
    static const std::array<TSixteen, 256> references = [] {
        std::array<TSixteen, 256> table{};
        const auto set = [&table](uint8_t byte, std::string_view reference) {
            // A longer reference could run into the last byte, where the length is stored.
            assert(reference.size() <= LongestReference);
            std::memcpy(&table[byte], reference.data(), reference.size());
            table[byte][SixteenWidth - 1] = uint8_t(reference.size());
        };
        set(uint8_t('"'), "&quot;");
        set(uint8_t('&'), "&amp;");
        set(uint8_t('<'), "&lt;");
        set(uint8_t('>'), "&gt;");
        for (int byte = 161; byte < 256; ++byte)
            set(uint8_t(byte), Latin1EntityReference(uint8_t(byte)));
        return table;
    }();
    return references;
}

// The flag is shared by the whole program. Each guard remembers the value it found and puts it
// back, so guards may nest, provided they end in the reverse order of their making.
TStorageObject::TKeepHighBytes::TKeepHighBytes(bool keep)
    : previous_(active_)
{
    active_ = keep;
}

TStorageObject::TKeepHighBytes::~TKeepHighBytes()
{
    active_ = previous_;
}

int TStorageObject::WriteHtml(std::ostream&, const std::string&, int&)
{
    return 0;
}

int TStorageObject::WriteText(std::ostream&, int&)
{
    return 0;
}

void TStorageObject::Format(int, int) { }

// The first child that meets the rectangle decides, even when it answers 0; the element's own
// pieces are asked only when no child meets it.
int TStorageObject::GetCursorInRect(const TRect& rect)
{
    for (auto& child : children_) {
        if (child->Intersects(rect))
            return child->GetCursorInRect(rect);
    }
    for (auto& piece : pieces_) {
        if (rect.Touches(piece->GetRect()))
            return piece->GetCursor();
    }
    return 0;
}

int TStorageObject::GetCursorAt(const TPoint& point)
{
    for (auto& child : children_) {
        if (child->HitTest(point))
            return child->GetCursorAt(point);
    }
    for (auto& piece : pieces_) {
        if (piece->Contains(point))
            return piece->GetCursor();
    }
    return 0;
}

// The page is marked and the relayout requested before the window is invalidated and updated, so
// both are already noted when the repaint comes.
void TStorageObject::Refresh(bool erase)
{
    if (!view_)
        return;
    view_->SetDirty();
    view_->RequestRelayout();
    view_->Invalidate(erase);
    view_->UpdateWindow();
}

void TStorageObject::SetDirty()
{
    if (view_)
        view_->SetDirty();
}

void TStorageObject::SetView(TPageView* view)
{
    for (auto& child : children_)
        child->SetView(view);
    view_ = view;
}

// The frame comes last, so that neither the pieces nor the children paint over it.
void TStorageObject::Paint(TDC& dc, const TRect& clip)
{
    bool printer = dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    for (auto& piece : pieces_) {
        if (!clip.Touches(piece->GetRect()))
            continue;
        if (printer)
            piece->PaintForPrinter(dc);
        else
            piece->Paint(dc);
    }
    for (auto& child : children_) {
        if (child->Intersects(clip))
            child->Paint(dc, clip);
    }
    if (selected_)
        ShowSelection(dc, this);
}

// The same targets string passes through the whole subtree, and the first true ends the walk at
// every level. The base adds nothing of its own, so an element without children answers false.
bool TStorageObject::ValidateLinks(std::string& targets, bool collect)
{
    for (auto& child : children_) {
        if (child->ValidateLinks(targets, collect))
            return true;
    }
    return false;
}

void TStorageObject::CollectLinkedFiles(std::vector<std::string>& files)
{
    // Links inside lists, list items, tables and cells count as well as those of the page's top.
    for (auto& child : children_)
        child->CollectLinkedFiles(files);
}

// Only pieces count, the element's own or those of its descendants. The frame rectangle is not
// looked at, so an element with no pieces anywhere below it is never hit.
bool TStorageObject::HitTest(const TPoint& point)
{
    for (auto& piece : pieces_) {
        if (piece->Contains(point))
            return true;
    }
    for (auto& child : children_) {
        if (child->HitTest(point))
            return true;
    }
    return false;
}

bool TStorageObject::Intersects(const TRect& rect)
{
    for (auto& piece : pieces_) {
        if (rect.Touches(piece->GetRect()))
            return true;
    }
    for (auto& child : children_) {
        if (child->Intersects(rect))
            return true;
    }
    return false;
}

void TStorageObject::InvalidateSizes()
{
    for (auto& piece : pieces_)
        piece->InvalidateSize();
    for (auto& child : children_)
        child->InvalidateSizes();
}

TSOLayout* TStorageObject::GetRoot() const
{
    return view_ ? view_->GetRoot() : nullptr;
}

// Without a root, only the parent's current child is set: no frame, no scrolling, no status text.
// A root from the base GetRoot also means that there is a view, which the calls below rely on.
void TStorageObject::Select()
{
    TSOLayout* root = GetRoot();
    if (root) {
        view_->HideCaret();
        view_->DestroyCaret();
        root->SetCurrent(nullptr);
        root->SetActiveLayout(parent_);
        int kind = GetKind();
        // The page root and texts are not scrolled to when selected.
        if (kind != ElementKind::Main && kind != ElementKind::Text)
            ScrollIntoView();
        if (std::unique_ptr<TDC> dc = view_->GetClientDC()) {
            // Read after the scrolling above, so the origin fits the view as it now stands. Scroll
            // positions count in scroll units: position 3 with a unit of 10 moves the origin by
            // 30, and page coordinates then land in the right place.
            TPoint pos = view_->GetScrollPos();
            TSize unit = view_->GetScrollUnit();
            TPoint origin = dc->SetWindowOrg({ pos.x * unit.cx, pos.y * unit.cy });
            // Goes to the root rather than to this element, so that the one selected before can
            // lose its frame as well.
            root->ShowSelection(*dc, this);
            dc->SetWindowOrg(origin);
        }
    }
    if (parent_)
        parent_->SetCurrent(this);
}

// Needs a view. A frame that is partly in the window is left alone, apart from a sliver of under 2
// at its edge.
void TStorageObject::ScrollIntoView()
{
    TPoint pos = view_->GetScrollPos();
    int scroll_y = pos.y * view_->GetScrollUnit().cy;
    TRect client = view_->GetClientRect();
    if (scroll_y > frame_.bottom - 2)
        view_->ScrollTo(pos.x, frame_.top - 2);
    else if (scroll_y + client.bottom < frame_.top + 2)
        view_->ScrollTo(pos.x, frame_.bottom + 2 - scroll_y - client.bottom + pos.y);
}

void TStorageObject::ShowSelection(TDC& dc, TStorageObject* current)
{
    // This leaves before the caret is hidden; ShowMoveTarget does its own hiding and showing, so
    // the two calls stay paired on either path.
    if (IsMoving()) {
        ShowMoveTarget(dc, current);
        return;
    }
    if (view_)
        view_->HideCaret();
    int style = AppData.GetInt(AppKey::ShowRect);
    // The selected flag changes even when the frame style is 0 or the element wants no frame;
    // those two only govern the drawing.
    if (current != this && selected_) {
        selected_ = false;
        if (style && !no_frame_)
            frame_.EraseFrame(dc, view_);
        // An element that loses the selection forgets where the spelling walk and Find stood, so
        // both start at its beginning next time.
        SetWordScanIndex(0);
        SetResumeIndex(0);
    }
    ClearSelection();
    if (current == this) {
        selected_ = true;
        if (style && !no_frame_)
            frame_.DrawFrame(dc, view_, style);
        // "Current element: " takes 17 of the 39 characters, which leaves 22 for the name.
        ShowStatusText(GetDescription("Current element: %s").substr(0, DescriptionLimit));
    }
    if (view_)
        view_->ShowCaret();
}

void TStorageObject::ClearMarks(TDC& dc)
{
    // The qualified call keeps to the base form even where a class overrides ShowSelection, so
    // only this element is touched.
    if (selected_ || GetSelStart() != GetSelEnd())
        TStorageObject::ShowSelection(dc, nullptr);
}

void TStorageObject::ShowMoveTarget(TDC& dc, TStorageObject* target)
{
    if (view_)
        view_->HideCaret();
    if (target != this && selected_) {
        selected_ = false;
        frame_.EraseFrame(dc, view_);
    }
    if (target == this) {
        selected_ = true;
        frame_.DrawFrame(dc, view_, AppData.GetInt(AppKey::ShowRect));
        int kind = GetKind();
        // Only a first child can offer the place before it, since other positions are reached as
        // "after" the preceding element. The page root and list items are left out.
        bool first = kind != ElementKind::Main && kind != ElementKind::ListItem && parent_ &&
                     parent_->IsFirstChild(this);
        ShowStatusText(first ? "Move object to before/after selected position"
                             : "Move object to after selected position");
    } else if (!target) {
        // A null target means the end; when the target is some other element, this one leaves the
        // status text alone.
        ShowStatusText("Move object to end");
    }
    if (view_)
        view_->ShowCaret();
}

void TStorageObject::ShowStatusText(std::string_view text)
{
    if (StatusBar)
        StatusBar->SetText(text);
}

// Children, pieces and frame must shift together, or hit tests and painting would disagree with
// the frame. Elements embedded in a text are not among the children, so this does not reach them.
void TStorageObject::Offset(int dx, int dy)
{
    for (auto& child : children_)
        child->Offset(dx, dy);
    for (auto& piece : pieces_)
        piece->Offset(dx, dy);
    frame_.Offset(dx, dy);
}

void TStorageObject::MoveTo(int x, int y)
{
    // Goes through the virtual GetPieces, as the four methods below do, so a class that answers
    // another list has the first piece of that one changed.
    if (TPieces& pieces = GetPieces(); !pieces.empty())
        pieces.front()->MoveTo(x, y);
}

void TStorageObject::MoveToPoint(const TPoint& point)
{
    if (TPieces& pieces = GetPieces(); !pieces.empty())
        pieces.front()->MoveToPoint(point);
}

void TStorageObject::SetPieceRect(const TRect& rect)
{
    if (TPieces& pieces = GetPieces(); !pieces.empty())
        pieces.front()->SetRect(rect);
}

void TStorageObject::SetPieceSize(int cx, int cy)
{
    if (TPieces& pieces = GetPieces(); !pieces.empty())
        pieces.front()->SetSize(cx, cy);
}

void TStorageObject::SetPieceSizeTo(const TSize& size)
{
    if (TPieces& pieces = GetPieces(); !pieces.empty())
        pieces.front()->SetSizeTo(size);
}

bool TStorageObject::Find(const std::string& what, unsigned)
{
    if (what.empty())
        SetResumeIndex(0);
    return false;
}

bool TStorageObject::Replace(const std::string& what, const std::string&, unsigned)
{
    if (what.empty())
        SetResumeIndex(0);
    return false;
}

bool TStorageObject::ReplaceAll(const std::string& what, const std::string&, unsigned)
{
    if (what.empty())
        SetResumeIndex(0);
    return false;
}

// Climbs until an element is centred itself or there is no parent left.
bool TStorageObject::IsCenteredInherited()
{
    if (centered_)
        return true;
    return parent_ ? parent_->IsCenteredInherited() : false;
}

// Looks at the direct parent only: an element in a list that stands in a cell answers false.
bool TStorageObject::IsInTable()
{
    if (!parent_)
        return false;
    int kind = parent_->GetKind();
    return kind == ElementKind::Cell || kind == ElementKind::Table;
}

std::string TStorageObject::DescriptionName()
{
    int kind = GetKind();
    int variant = 0;
    // Only containers carry a variant. Any other element keeps 0, which names a Text but gives no
    // name for List, ListItem or FormField, whose variants count from 1.
    if (auto* container = dynamic_cast<TSOLayout*>(this)) {
        switch (kind) {
        case ElementKind::Text: variant = container->GetStyle(); break;
        case ElementKind::List: variant = container->GetListType(); break;
        case ElementKind::ListItem: variant = container->GetItemType(); break;
        case ElementKind::FormField: variant = container->GetInputType(); break;
        default: break;
        }
    }
    int id = DescriptionId(kind, variant);
    return id < 0 ? std::string() : LoadString(id);
}

std::string TStorageObject::GetDescription(std::string_view format)
{
    // The empty text 33 stands for the whole format, so a nameless element describes as nothing.
    std::string name = DescriptionName();
    return name.empty() ? std::string() : FormatWith(format, name);
}

void TStorageObject::ShowContextMenu(const TPoint&) { }

bool TStorageObject::GetNextWord(std::string&)
{
    return false;
}

// Starts with the element itself, so it lies within itself. A null ancestor answers false, as the
// loop ends before comparing null.
bool TStorageObject::IsWithin(const TStorageObject* ancestor) const
{
    for (const TStorageObject* e = this; e; e = e->parent_) {
        if (e == ancestor)
            return true;
    }
    return false;
}

TEditorApp* TStorageObject::GetApp() const
{
    return view_ ? view_->GetApp() : nullptr;
}

bool TStorageObject::IsMoving() const
{
    TEditorApp* app = GetApp();
    return app && app->IsMoving();
}

void TStorageObject::ToggleCenter()
{
    centered_ = !centered_;
    if (!view_)
        return;
    view_->SetDirty();
    view_->Invalidate(false);
    view_->UpdateWindow();
}

bool TStorageObject::EvMouseMove(unsigned, const TPoint&)
{
    if (TEditorApp* app = GetApp())
        app->TrackMoveTarget(this);
    return true;
}

bool TStorageObject::EvLButtonDblClk(unsigned, const TPoint&)
{
    return true;
}

bool TStorageObject::EvLButtonDown(unsigned, const TPoint&)
{
    return true;
}

// Outside the move mode this does nothing. In it, letting go over the moved element itself ends
// the move without a drop.
bool TStorageObject::EvLButtonUp(unsigned, const TPoint&)
{
    TEditorApp* app = GetApp();
    if (!app || !app->IsMoving())
        return true;
    if (app->GetMovingObject() == this) {
        app->EndMove();
        return true;
    }
    // Comes before MoveHere, so that this element is already its parent's current child when the
    // drop happens.
    Select();
    int kind = GetKind();
    TSOLayout* drop = parent_;
    // These kinds take the dropped object into themselves; for the others it goes into their
    // parent, beside them. With no container either way, nothing is dropped.
    if (kind == ElementKind::Main || kind == ElementKind::ListItem || kind == ElementKind::Cell)
        drop = dynamic_cast<TSOLayout*>(this);
    if (drop)
        drop->MoveHere();
    return true;
}

bool TStorageObject::EvRButtonDblClk(unsigned, const TPoint&)
{
    return true;
}

bool TStorageObject::EvRButtonDown(unsigned, const TPoint&)
{
    return true;
}

bool TStorageObject::EvRButtonUp(unsigned, const TPoint&)
{
    return true;
}

// Left goes to the parent, right to the first child, up and down to the neighbours under the same
// parent. Where there is nowhere to go, the key scrolls the view by a line instead.
void TStorageObject::EvKeyDown(unsigned key, unsigned)
{
    auto scroll = [this](int bar, int request) {
        if (view_)
            view_->Scroll(bar, request);
    };
    switch (key) {
    case VK_END:
        scroll(SB_VERT, SB_BOTTOM);
        scroll(SB_HORZ, SB_RIGHT);
        break;
    case VK_HOME:
        scroll(SB_VERT, SB_TOP);
        scroll(SB_HORZ, SB_LEFT);
        break;
    case VK_LEFT:
        if (parent_)
            parent_->Select();
        else
            scroll(SB_HORZ, SB_LINELEFT);
        break;
    case VK_RIGHT:
        if (!children_.empty())
            children_.front()->Select();
        else
            scroll(SB_HORZ, SB_LINERIGHT);
        break;
    case VK_UP:
        if (!parent_ || !parent_->SelectPreviousChild())
            scroll(SB_VERT, SB_LINEUP);
        break;
    case VK_DOWN:
        if (!parent_ || !parent_->SelectNextChild())
            scroll(SB_VERT, SB_LINEDOWN);
        break;
    default:
        break;
    }
}

void TStorageObject::BeginMove()
{
    if (TEditorApp* app = GetApp())
        app->StartMove(this);
}

// The link commands from here on are only the fallback for classes without links of their own:
// they warn and change nothing.
void TStorageObject::CreateTarget()
{
    LinkWarning(34, "Warning");
}

void TStorageObject::LinkWithinPage()
{
    LinkWarning(34, "Warning");
}

void TStorageObject::LinkToPage()
{
    LinkWarning(34, "Warning");
}

void TStorageObject::LinkToUrl()
{
    LinkWarning(34, "Warning");
}

void TStorageObject::LinkToEmail()
{
    LinkWarning(34, "Warning");
}

void TStorageObject::Unlink()
{
    LinkWarning(35, "Unlink Warning");
}
