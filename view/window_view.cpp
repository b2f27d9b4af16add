// The editor view: its element-facing operations, painting, scrolling, loading and saving.
#include "view/window_view.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "model/editor_app.h"
#include "model/quiet_loading.h"
#include "model/storage_object_anchor.h"
#include "platform/bitmap.h"
#include "platform/brush.h"
#include "platform/caret.h"
#include "platform/charset.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "platform/scroll_bar.h"
#include "platform/scroller.h"
#include "platform/tick.h"
#include "platform/timer.h"
#include "platform/tool_button.h"
#include "reader/read_page.h"
#include "reader/text_import.h"
#include "resources/string_table.h"
#include "settings/app_data.h"
#include "text/char_data.h"
#include "text/font_builder.h"

namespace {

// String-table texts.
constexpr int ProductName = 1;
constexpr int HasChangedQuestion = 38;
constexpr int IndexHtm = 41;
constexpr int IndexHtml = 42;
constexpr int BadFileNameChar = 68;
constexpr int BadFileNameChars = 69;

// Messages of saving; %s takes the path.
constexpr std::string_view SaveFailed = "The file \"%s\" was not successfully saved.";
constexpr std::string_view SaveAsFailed = "Cannot save as file \"%s\"";
constexpr std::string_view TextSaved = "The text has been saved successfully in the text file called:\r\r\"%s.\"";
constexpr std::string_view TextNotSaved = "The text from file \"%s\" was not successfully saved.";

// Animated scrolling: the events after an end of scrolling that still animate, per direction
// (shared by all views), the parts of a page step, and the time between parts.
int8_t horizontal_budget = 0;
// Both budgets start at 0, so no step is animated until a first SB_ENDSCROLL has filled the budget
// of its direction.
int8_t vertical_budget = 0;
constexpr int8_t StepBudget = 4;
constexpr int VerticalLineParts = 4;
// A page step is cut into 12 equal parts plus a last one for the rest of the division.
constexpr int PageParts = 12;
constexpr uint32_t PartMilliseconds = 10;

int Setting(int key) { return AppData.GetInt(key); }

// A new page, or none, starts with the tool bar's toggles up.
void ReleaseToggleButtons()
{
    for (TToolButton* button : { BoldButton, ItalicButton, CenterButton }) {
        if (button)
            button->SetDown(false);
    }
}

// text with each "%s" in turn replaced by the next value.
std::string FillIn(std::string text, std::initializer_list<std::string_view> values)
{
    // The search resumes behind each inserted value, so a path that itself contains "%s" is not
    // filled in again. Values left over once no "%s" remains are dropped.
    size_t from = 0;
    for (std::string_view value : values) {
        size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

// Characters that most internet servers take in a file name.
bool IsInternetNameChar(char c)
{
    // Plain ASCII ranges, independent of the locale. Blanks, path separators, colons and the bytes
    // of accented letters all fail, so only a bare file name may be tested, not a path.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '$' || c == '_'
        || c == '-' || c == '.' || c == '+';
}

// The program's own question before it replaces a file whose name it completed or changed.
bool MayReplace(const std::string& path)
{
    return MessageBox(path + "\rThis file already exists.\r\rReplace existing file?", "Save As",
                      MB_YESNO | MB_ICONWARNING)
        == IDYES;
}

// Waits until at least PartMilliseconds have passed since start.
void WaitFrom(uint32_t start)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFFE to 8 it gives
    // 10, and the wait ends.
    while (GetTickCount() - start < PartMilliseconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

// The root receives this view while the members declared after root_ are not initialised yet, so
// its constructor must not read or change them through the view.
zarnWindowView::zarnWindowView(TFileDocument& document, TEditorApp* app, TWindow* parent)
    : TWindow(parent), document_(document), app_(app), root_(std::make_unique<TStorageObjectMain>(this))
{
    Attr.Style |= WS_HSCROLL | WS_VSCROLL;
    if (Setting(AppKey::MaximizeChild))
        Attr.Style |= WS_MAXIMIZE;
    // Scroll units of 1 by 1 make scroll positions plain pixels. The ranges of 1000 hold only
    // until a layout runs UpdateScrollBars.
    Scroller = std::make_unique<TScroller>(this, 1, 1, 1000, 1000);
    document_.SetDirty(false);
    ReleaseToggleButtons();
}

zarnWindowView::~zarnWindowView()
{
    ReleaseToggleButtons();
    // A move in progress refers to an element of this page, so it ends before the root deletes
    // that element.
    if (app_ && app_->IsMoving() && app_->GetMovingObject()->GetView() == this)
        app_->CancelMove();
    // The elements leave the counter count as they go, so the root goes first; the registry
    // forgets the whole page at once rather than anchor by anchor.
    targets_.Clear();
    // Left to the implicit destruction, root_ would go after the members declared behind it, and
    // the elements' last calls would reach a dead registry and counter.
    root_.reset();
    if (app_ && document_.GetDocPath().empty())
        app_->ForgetRecentFile(document_.GetTitle());
}

// What elements ask of their view.

int zarnWindowView::SetDirty()
{
    // The view's flag and the document's flag change together. CanClose and CeFileSave look only
    // at the view's.
    dirty_ = 1;
    document_.SetDirty(true);
    return 1;
}

int zarnWindowView::SetPageHeight(int height)
{
    page_height_ = height;
    return 1;
}

// The layout width only grows here, and Relayout sets it back to the client width. Answers 1 when
// the width grew and 0 when it was already enough.
int zarnWindowView::EnsureWidth(unsigned width)
{
    if (width <= layout_width_)
        return 0;
    layout_width_ = width;
    if (unsigned(GetClientRect().Width()) < width) {
        EnableScrollBar(SB_HORZ, true);
        // The cast keeps the sum signed: with an unsigned width, a page step larger than margin
        // and width together would wrap to a huge range.
        Scroller->SetRange(Setting(AppKey::RightMargin) + long(width) - Scroller->XPage, Scroller->YRange);
        Scroller->AutoMode = true;
    }
    return 1;
}

// Has a side effect: with the caret in a list item or table cell, the whole list or table gets
// selected and the container around it is returned, so a new block follows the list instead of
// landing inside the item. Null when nothing is active or a list or table has no parent.
TSOLayout* zarnWindowView::GetInsertionContainer()
{
    TSOLayout* active = root_->GetActiveLayout();
    if (!active)
        return nullptr;
    TSOLayout* parent = active->GetParent();
    switch (active->GetKind()) {
    case ElementKind::ListItem:
    case ElementKind::Cell:
        // An item or cell without a parent has no list or table to step out of, so it takes the
        // new element itself.
        if (!parent)
            return active;
        parent->Select();
        return parent->GetParent();
    case ElementKind::List:
    case ElementKind::Table:
        active->Select();
        return parent;
    default:
        return active;
    }
}

TSOLayout* zarnWindowView::GetCurrentList()
{
    return CurrentListOf(root_->GetActiveLayout());
}

void zarnWindowView::ShowWaitCursor()
{
    GetMainWindow()->SetCursor(IDC_WAIT);
}

void zarnWindowView::ShowArrowCursor()
{
    // While a file is loading the wait cursor stays, whoever asks for the arrow. Relayout clears
    // loading_ first and then calls this.
    if (!loading_)
        GetMainWindow()->SetCursor(IDC_ARROW);
}

void zarnWindowView::AddCounter()
{
    // The count stops at 127, because one more would not fit the int8_t.
    if (counter_count_ < INT8_MAX)
        ++counter_count_;
}

void zarnWindowView::RemoveCounter()
{
    if (counter_count_ > 0)
        --counter_count_;
}

// Answers 1 when the name stays as given, 2 when the user accepted the changed one, and 0 on
// Cancel. "my page.htm" becomes "my_page.htm" with one replacement, and Yes gives 2. After 0 the
// name still holds the changed text, so the caller must drop it.
int zarnWindowView::CheckFileName(std::string& name)
{
    const std::string original = name;
    int replaced = 0;
    for (char& c : name) {
        if (!IsInternetNameChar(c)) {
            c = '_';
            ++replaced;
        }
    }
    if (replaced == 0)
        return 1;
    // The first "%s" takes the name as typed, the second the proposed one. The singular text is
    // used for exactly one replaced character.
    const std::string text = FillIn(LoadString(replaced == 1 ? BadFileNameChar : BadFileNameChars), { original, name });
    switch (MessageBox(text, "Warning", MB_YESNOCANCEL | MB_ICONINFORMATION)) {
    case IDCANCEL:
        return 0;
    case IDYES:
        return 2;
    default:
        name = original;
        return 1;
    }
}

int zarnWindowView::SetLastAnchor(TStorageObjectAnchor* anchor)
{
    last_anchor_ = anchor;
    return 1;
}

int zarnWindowView::RequestDelete()
{
    delete_requested_ = 1;
    // Key, character and command handlers run it when they end; any other request after the
    // message that made it.
    if (!handling_) {
        // The element that asks may still be running its own method, so it is not deleted here.
        // The weak reference keeps the posted call from touching a view destroyed in the meantime.
        Post([this, alive = std::weak_ptr<int>(alive_)] {
            if (alive.lock())
                RunRequestedDelete();
        });
    }
    return 1;
}

// ReadDocument takes the base path from these values and AskFileName the folder and proposal, so
// they have to be set before either runs.
void zarnWindowView::SetSaveMode(int mode, const std::string& path)
{
    save_mode_ = mode;
    save_mode_path_ = path;
}

std::string zarnWindowView::GetDocPath() const
{
    return document_.GetDocPath();
}

bool zarnWindowView::SwapLinkWarningFlag(bool value)
{
    // Hands back the old value, so a caller can put it back when done.
    return std::exchange(link_warning_, value);
}

// The window, as elements use it.

std::unique_ptr<TDC> zarnWindowView::GetClientDC()
{
    return std::make_unique<TClientDC>(GetBackBuffer());
}

TPoint zarnWindowView::GetScrollPos()
{
    return TPoint(int(Scroller->XPos), int(Scroller->YPos));
}

TSize zarnWindowView::GetScrollUnit()
{
    return TSize(Scroller->XUnit, Scroller->YUnit);
}

void zarnWindowView::ScrollTo(int x, int y)
{
    Scroller->ScrollTo(x, y);
}

void zarnWindowView::HideCaret()
{
    Caret().Hide();
}

void zarnWindowView::ShowCaret()
{
    Caret().Show();
}

void zarnWindowView::DestroyCaret()
{
    Caret().Destroy();
}

void zarnWindowView::BeginTracking(std::unique_ptr<TMouseTracker> tracker, const TPoint& pointer)
{
    // A tracker still held from an earlier call is destroyed by this assignment.
    tracker_ = std::move(tracker);
    tracker_pointer_ = pointer;
}

TSOLayout* zarnWindowView::CurrentContainer()
{
    return root_->GetActiveLayout();
}

TStorageObject* zarnWindowView::CurrentElement()
{
    TSOLayout* active = CurrentContainer();
    return active ? active->GetCurrent() : nullptr;
}

void zarnWindowView::SetBackgroundShown(bool shown)
{
    background_shown_ = shown ? 1 : 0;
    root_->SetShowBackground(shown);
}

// Painting, layout and scrolling.

void zarnWindowView::SetLineSteps()
{
    std::unique_ptr<TDC> dc = GetClientDC();
    FontBuilder.SelectFont(*dc, TCharData());
    const int blank = dc->GetTextExtent(" ").cy;
    Scroller->XLine = blank;
    Scroller->YLine = blank;
}

// Height and width are reset first, the elements enlarge them through SetPageHeight and
// EnsureWidth while they format, and UpdateScrollBars then reads the result, so this order must
// stay.
void zarnWindowView::Relayout()
{
    // The first layout of a page shows no warnings; it stays the first until one runs through.
    std::optional<TQuietScope> quiet;
    if (first_layout_)
        quiet.emplace();
    // A window without client area leaves both the pending and the first-layout flag set, so the
    // layout is made up for once there is room.
    const TRect client = GetClientRect();
    if (client.IsEmpty())
        return;
    // Cleared before formatting, so that a relayout requested by an element during Format stays
    // pending for the next paint.
    relayout_pending_ = 0;
    page_height_ = Setting(AppKey::TopMargin);
    layout_width_ = unsigned(client.Width());
    SetLineSteps();
    // Format takes the left and right edges, not a width: a client width of 800 with margins of 10
    // gives 10 and 790.
    root_->Format(Setting(AppKey::LeftMargin), client.Width() - Setting(AppKey::RightMargin));
    UpdateScrollBars();
    if (first_layout_) {
        first_layout_ = 0;
        // Must come before ShowArrowCursor, which does nothing while loading_ is set.
        loading_ = 0;
        ShowArrowCursor();
    }
}

void zarnWindowView::UpdateScrollBars()
{
    // Showing or hiding a bar changes the client area and can send a size event from within these
    // calls. The flag makes EvSize return early, or layout and scroll bars would call each other
    // in turn.
    updating_scroll_bars_ = 1;
    TScroller& scroller = *Scroller;
    const TRect client = GetClientRect();
    const bool vertical = client.Height() < page_height_;
    if (vertical) {
        EnableScrollBar(SB_VERT, true);
        // The range is what lies beyond one page step: a height of 1500, a bottom margin of 20 and
        // a step of 500 give 1020.
        scroller.SetRange(scroller.XRange, Setting(AppKey::BottomMargin) + page_height_ - scroller.YPage);
    } else {
        // Back to the top while the bar still works, since a page that now fits could otherwise
        // stay shifted with no bar to bring it back.
        scroller.ScrollTo(scroller.XPos, 0);
        EnableScrollBar(SB_VERT, false);
        scroller.SetRange(scroller.XRange, 1);
    }
    const bool horizontal = unsigned(client.Width()) < layout_width_;
    if (horizontal) {
        EnableScrollBar(SB_HORZ, true);
        scroller.SetRange(Setting(AppKey::RightMargin) + long(layout_width_) - scroller.XPage, scroller.YRange);
    } else {
        scroller.ScrollTo(0, scroller.YPos);
        EnableScrollBar(SB_HORZ, false);
        scroller.SetRange(1, scroller.YRange);
    }
    scroller.AutoMode = vertical || horizontal;
    updating_scroll_bars_ = 0;
}

void zarnWindowView::Paint(TDC& dc, bool erase, TRect& rect)
{
    TWindow::Paint(dc, erase, rect);
    PaintPage(dc, rect);
}

void zarnWindowView::PaintPage(TDC& dc, const TRect& rect)
{
    // The layout comes first because it sets the geometry everything below draws by, and it may
    // move the scroll position.
    if (relayout_pending_)
        Relayout();
    if (rect.IsEmpty())
        return;
    // Straight into dc, within rect: the background covers all of rect before anything else is
    // drawn, so nothing of what dc held there shows through.
    const int saved = dc.SaveDC();
    // Intersecting can only narrow the clipping the caller has set. RestoreDC below undoes it
    // together with the modes and colours.
    dc.IntersectClipRect(rect);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(root_->GetBackgroundColor());
    dc.SetTextColor(root_->GetTextColor());
    dc.SetTextAlign(TA_BASELINE);
    PaintBackground(dc, rect);
    root_->Paint(dc, rect);
    dc.RestoreDC(saved);
}

void zarnWindowView::PaintBackground(TDC& dc, const TRect& rect)
{
    const TBitmap* picture = root_->GetBackgroundBitmap();
    // A picture of zero width or height counts as none: the tiling below divides by its size and
    // steps by it.
    if (!root_->GetShowBackground() || !picture || picture->Width() == 0 || picture->Height() == 0) {
        dc.FillRect(rect, TBrush(root_->GetBackgroundColor()));
        return;
    }
    // Tiles lie on multiples of the picture's size in page coordinates, so they scroll with it;
    // only those within the clip box are drawn.
    const TRect area = rect & dc.GetClipBox();
    const int width = picture->Width();
    const int height = picture->Height();
    // Rounds down to a multiple of size, also below zero, where % alone gives a negative rest.
    // With size 50, 130 gives 100 and -10 gives -50, so the first tile covers the edge of the
    // area.
    auto tile_start = [](int from, int size) { return from - ((from % size) + size) % size; };
    TMemoryDC source(*picture);
    for (int y = tile_start(area.top, height); y < area.bottom; y += height) {
        for (int x = tile_start(area.left, width); x < area.right; x += width)
            dc.BitBlt(x, y, width, height, source, 0, 0);
    }
}

void zarnWindowView::EvSize(unsigned sizeType, const TSize& size)
{
    TWindow::EvSize(sizeType, size);
    // UpdateScrollBars caused this size change and is itself part of a layout, so no other one
    // starts.
    if (updating_scroll_bars_)
        return;
    Relayout();
    Invalidate(true);
    if (TStorageObject* current = CurrentElement())
        current->Select();
    else
        root_->Select();
}

void zarnWindowView::EvHScroll(unsigned code, int thumbPos)
{
    AnimatedScroll(SB_HORZ, code, thumbPos);
}

void zarnWindowView::EvVScroll(unsigned code, int thumbPos)
{
    AnimatedScroll(SB_VERT, code, thumbPos);
}

// Splits a line or page step into smaller line steps by changing the scroller's line size for the
// moment of each call. A vertical page of 500 makes 12 steps of 41 pixels, 492 in all, and a last
// one of 8. Each animated request uses up one of the budget; with none left, requests pass through
// whole.
void zarnWindowView::AnimatedScroll(int bar, unsigned code, int thumbPos)
{
    const bool vertical = bar == SB_VERT;
    int8_t& budget = vertical ? vertical_budget : horizontal_budget;
    auto pass_on = [&](unsigned request) {
        if (vertical)
            TWindow::EvVScroll(request, thumbPos);
        else
            TWindow::EvHScroll(request, thumbPos);
    };
    // SB_ENDSCROLL only refills the budget. Its code lies above SB_PAGEDOWN, so the next test
    // passes it on, as it does thumb, top and bottom requests.
    if (code == SB_ENDSCROLL)
        budget = StepBudget;
    if (budget == 0 || code > SB_PAGEDOWN) {
        pass_on(code);
        return;
    }
    int& line = vertical ? Scroller->YLine : Scroller->XLine;
    int amount = line;
    // A horizontal line step is cut into as many parts as budget remains, 4, 3, 2 and then 1. The
    // test above has ruled out 0, so the divisions below are defined.
    int parts = vertical ? VerticalLineParts : budget;
    if (code == SB_PAGEUP || code == SB_PAGEDOWN) {
        amount = vertical ? Scroller->YPage : Scroller->XPage;
        parts = PageParts;
        // The parts of a page go out as line requests, because the line size is the amount that
        // gets changed here.
        code = code == SB_PAGEUP ? SB_LINEUP : SB_LINEDOWN;
    }
    --budget;
    // line refers to the scroller's own field, so the true step must be put back after each call
    // for later scrolling to use it.
    const int saved = line;
    uint32_t started = 0;
    for (int part = 0; part < parts; ++part) {
        // Waiting before a part rather than after it counts the time spent scrolling towards the
        // interval, and adds no delay after the last part.
        if (part > 0)
            WaitFrom(started);
        started = GetTickCount();
        line = amount / parts;
        pass_on(code);
        line = saved;
    }
    // The rest of the division goes in one step, so the total is exact. An amount smaller than
    // parts moves by 0 in the loop and entirely here.
    if (amount % parts != 0) {
        line = amount % parts;
        pass_on(code);
        line = saved;
    }
}

// Loading.

void zarnWindowView::SetupWindow()
{
    TWindow::SetupWindow();
    // A page read from a template loses its path, so Save asks for a name and does not write over
    // the template.
    if (ReadDocument() && document_.GetTemplateIndex() != 0)
        document_.SetDocPath({});
    // Only after reading, since the page names its picture, and before the background colour is
    // taken from the root.
    LoadBackground(true);
    // The layout itself waits for the first paint or size event.
    relayout_pending_ = 1;
    first_layout_ = 1;
    SetBkgndColor(root_->GetBackgroundColor());
    SetLineSteps();

    // A reference into the root: the default document type is appended in place, without SetDirty,
    // so a page merely opened closes without a question.
    std::string& head = root_->GetHeadText();
    if (FindNoCase(head, "!DOCTYPE") == std::string::npos) {
        std::string doctype;
        AppData.GetString(AppKey::DefaultDocType, doctype);
        if (!head.empty() && !doctype.empty())
            head += '\n';
        head += doctype;
    }
}

bool zarnWindowView::ReadDocument()
{
    const std::string& path = document_.GetDocPath();
    std::string bytes;
    if (path.empty() || !ReadFileBytes(path, bytes))
        return false;
    // Set only once the bytes are read, so a missing file leaves no wait cursor behind. The first
    // layout clears it.
    loading_ = 1;
    ShowWaitCursor();
    // A page of the publishing folder finds its pictures beside the path it was handed with.
    const std::string base = save_mode_ != 0 && !save_mode_path_.empty()
        ? PathFolder(MakeAbsolute(save_mode_path_)) + PathFileName(path)
        : path;
    if (EndsWithNoCase(path, ".txt")) {
        std::istringstream in(bytes);
        ImportText(in, base, *root_, this);
        // The page built from plain text exists in no file yet, so closing it asks about saving.
        SetDirty();
    } else {
        ReadPage(std::move(bytes), base, *root_, this);
    }
    return true;
}

void zarnWindowView::LoadBackground(bool show)
{
    if (!root_->GetBackgroundImage().GetPath().empty() && !root_->GetBackgroundBitmap()) {
        // A picture that cannot be loaded gives no message here; the page then shows its
        // background colour.
        TQuietScope quiet;
        root_->LoadBackgroundBitmap();
    }
    SetBackgroundShown(show && root_->GetBackgroundBitmap() != nullptr);
}

void zarnWindowView::CmReload()
{
    if (app_ && app_->IsMoving() && app_->GetMovingObject()->GetView() == this)
        app_->CancelMove();
    // Taken from the old root before it goes, so a picture the user had hidden stays hidden after
    // the reload.
    const bool shown = root_->GetShowBackground();
    ScrollTo(0, 0);
    // The registry forgets the old page at once; the new root is there while the old one goes.
    targets_.Clear();
    std::unique_ptr<TStorageObjectMain> old = std::exchange(root_, std::make_unique<TStorageObjectMain>(this));
    old.reset();
    ReleaseToggleButtons();
    // Cleared after the old elements are gone and before the file is read, because reading a
    // ".txt" marks the page changed again.
    dirty_ = 0;
    document_.SetDirty(false);
    relayout_pending_ = 1;
    first_layout_ = 1;
    updating_scroll_bars_ = 0;
    delete_requested_ = 0;
    // The anchor belonged to the old page and no longer exists.
    last_anchor_ = nullptr;
    layout_width_ = 1;
    // Zeroed before reading, so that the counters of the page read again are counted from 0.
    counter_count_ = 0;
    ReadDocument();
    LoadBackground(shown);
    Invalidate(true);
    // Paints at once, which runs the pending layout, so the root is selected on a page that has
    // been laid out.
    UpdateWindow();
    root_->Select();
}

bool zarnWindowView::CeReload() const
{
    return !document_.GetDocPath().empty();
}

// Saving.

int zarnWindowView::CmFileSave()
{
    const std::string& path = document_.GetDocPath();
    // The copy has to be made before SaveDocument replaces the file: "page.htm" is kept as
    // "page.bck". The save goes on whatever the copy gave.
    if (Setting(AppKey::AutoSave) && !path.empty() && FileExists(path))
        CopyFileSafe(path, ReplaceExt(path, ".bck"));
    return SaveDocument();
}

int zarnWindowView::SaveDocument()
{
    if (document_.GetDocPath().empty())
        return SaveUnderNewName(SaveFailed);
    return WritePage(SaveFailed);
}

void zarnWindowView::CmFileSaveAs()
{
    SaveUnderNewName(SaveAsFailed);
}

// AskFileName puts the new name into the document, because WritePage takes its path from there.
// Path and title are therefore copied beforehand and given back when the write fails. The save
// folder and recent-files list change only after a successful write.
int zarnWindowView::SaveUnderNewName(std::string_view failure)
{
    const std::string previous_path = document_.GetDocPath();
    const std::string previous_title = document_.GetTitle();
    const int asked = AskFileName();
    if (asked != IDYES)
        return asked;
    const int written = WritePage(failure);
    if (written != IDYES) {
        document_.SetDocPath(previous_path);
        document_.SetTitle(previous_title);
        return written;
    }
    AppData.SetFolderFromPath(AppKey::SaveFolder, document_.GetDocPath());
    if (app_)
        app_->ReplaceRecentFirst(document_.GetDocPath());
    return IDYES;
}

int zarnWindowView::AskFileName()
{
    const bool html = Setting(AppKey::UseHtmlExtension) != 0;
    TOpenSaveDialog::TData data;
    const int template_index = document_.GetTemplateIndex();
    const bool publish = save_mode_ != 0 || template_index == 1 || template_index == 3;
    AppData.GetString(publish ? AppKey::PublishFolder : AppKey::SaveFolder, data.InitialDir);
    // With OFN_OVERWRITEPROMPT the dialog asks about the name as typed, so MayReplace is needed
    // only for names changed afterwards. OFN_NOCHANGEDIR keeps the working folder.
    data.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_LONGNAMES | OFN_EXPLORER;
    data.Filter = html ? "HTML files (*.html)|*.html;*.htm" : "HTML files (*.htm)|*.html;*.htm";
    // The proposal never names a file that is already in the folder the dialog opens.
    std::string proposal = LoadString(html ? IndexHtml : IndexHtm);
    const std::string start = data.InitialDir.empty() ? CurrentFolder() : WithTrailingSlash(data.InitialDir);
    if (FileExists(start + proposal))
        proposal = html ? "Untitled.html" : "Untitled.htm";
    // In this mode the document's title replaces either proposal, even if such a file exists.
    if (save_mode_ == 2)
        proposal = document_.GetTitle();
    data.FileName = PathFileName(proposal);

    TFileSaveDialog dialog(this, data);
    if (dialog.Execute() != IDOK)
        return IDCANCEL;
    TPathParts parts = SplitPath(data.FileName);
    // The dialog checked the name without an extension: "about" may be new while "about.html"
    // exists, so the completed name is checked here.
    if (parts.ext.empty()) {
        parts.ext = html ? ".html" : ".htm";
        const std::string completed = JoinPath(parts.folder, parts.name, parts.ext);
        if (FileExists(completed) && !MayReplace(completed))
            return IDNO;
    }
    // The folder is left out, since CheckFileName would turn its separators into underscores.
    std::string name = parts.name + parts.ext;
    const int check = CheckFileName(name);
    if (check == 0)
        return IDNO;
    const std::string path = parts.folder + name;
    // Only an accepted change needs another question; an unchanged name has already been asked
    // about.
    if (check == 2 && FileExists(path) && !MayReplace(path))
        return IDNO;
    // Every earlier exit leaves the document's name untouched.
    document_.SetDocPath(path);
    return IDYES;
}

int zarnWindowView::WritePage(std::string_view failure)
{
    const std::string path = document_.GetDocPath();
    const std::string folder = PathFolder(MakeAbsolute(path));
    // A negative result from WriteHtml counts as a failed write, just as a file error does.
    const bool written = WriteFileAtomic(path, [this, &folder](std::ostream& out) {
        int column = 0;
        return root_->WriteHtml(out, folder, column) >= 0;
    });
    if (!written) {
        MessageBox(FillIn(std::string(failure), { path }), "Save error", MB_OK);
        return IDNO;
    }
    // Reached only after the file is in place; after a failure both flags keep their values and
    // the page can be saved again.
    dirty_ = 0;
    document_.SetDirty(false);
    return IDYES;
}

// Neither the document's path nor the dirty flags change here, so a changed page still asks when
// it closes. Each way out brings the arrow cursor back.
void zarnWindowView::CmSaveTextOnly()
{
    ShowWaitCursor();
    std::string path;
    const bool chosen = document_.GetDocPath().empty();
    if (chosen) {
        TOpenSaveDialog::TData data;
        data.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_LONGNAMES | OFN_EXPLORER;
        data.Filter = "Text files (*.txt)|*.txt";
        data.DefExt = "txt";
        TFileSaveDialog dialog(this, data, "Save Text Only");
        if (dialog.Execute() != IDOK) {
            ShowArrowCursor();
            return;
        }
        path = data.FileName;
    } else {
        path = ReplaceExt(document_.GetDocPath(), ".txt");
    }
    // A file chosen in the dialog that cannot be written is a save error; the text file beside a
    // page is the text's.
    const bool written = WriteFileAtomic(path, [this](std::ostream& out) {
        int column = 0;
        root_->WriteText(out, column);
        return true;
    });
    if (written)
        MessageBox(FillIn(std::string(TextSaved), { path }), "Save as text", MB_OK | MB_ICONINFORMATION);
    else if (chosen)
        MessageBox(FillIn(std::string(SaveFailed), { path }), "Save error", MB_OK);
    else
        MessageBox(FillIn(std::string(TextNotSaved), { path }), "Save as text error", MB_OK | MB_ICONWARNING);
    ShowArrowCursor();
}

bool zarnWindowView::CanClose()
{
    // The base window's answer is kept and combined with the user's, so a refusal there holds even
    // when the page was saved or its changes given up.
    const bool checks = TWindow::CanClose();
    if (!dirty_)
        return checks;
    const std::string question = document_.GetTitle() + LoadString(HasChangedQuestion);
    switch (MessageBox(question, LoadString(ProductName), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        // The page closes only once it is saved: a save that failed or was declined keeps it.
        return SaveDocument() == IDYES && checks;
    // No gives up the changes and leaves the decision to the base window.
    default:
        return checks;
    }
}
