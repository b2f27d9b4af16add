#include "text/storage_object_text.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/manipulation_object.h"
#include "model/page_view.h"
#include "model/so_cell.h"
#include "model/storage_object_main.h"
#include "platform/dc.h"
#include "settings/app_data.h"

namespace {

struct KindInfo {
    uint32_t bits; // kind bit of every record
    int8_t delta;  // size delta of every record
};

constexpr KindInfo kinds[] = {
    {0, 0},                            // bare text
    {0, 0},                            // paragraph
    {CharStyle::IndentedBlock, 0},     //
    {CharStyle::PreformattedBlock, 0}, //
    {CharStyle::AddressBlock, 0},      //
    {0, 16},                           //
    {0, 12},                           //
    {0, 8},                            //
    {0, 4},                            //
    {0, 0},                            //
    {0, -4},                           //
    {0, 0},                            // raw HTML
};

const KindInfo* FindKind(int kind)
{
    return kind >= 0 && kind < int(std::size(kinds)) ? &kinds[kind] : nullptr;
}

} // namespace

// A page has one for every paragraph, item and cell of its text, and one for each run of markup
// kept as it stands: 384 bytes is the allocator's size class, three pairs of cache lines.
static_assert(sizeof(TStorageObjectText) <= 384);

TStorageObjectText::TStorageObjectText(TSOLayout* parent, TPageView* view, int kind)
    : TSOLayout(parent, view),
      store_(TCharData(nullptr, nullptr, SizeCode::None, KindSizeDelta(kind), KindBits(kind))), kind_(uint8_t(kind))
{
    // The string and the records grow as characters come (the store's growth rule).
    DragText = nullptr;
    combine_styles_ = AppData.GetInt(AppKey::CombineStyles) != 0;
}

TStorageObjectText::~TStorageObjectText()
{
    if (DragText == this)
        DragText = nullptr;
    if (pieces_.empty())
        return; // no spacers were made
    // The lines go while the spacers the list refers to still live; the list lets the spacers,
    // which it holds without owning, go with the block.
    pieces_.clear();
    std::destroy(spacers_.begin(), spacers_.end());
}

void TStorageObjectText::MakeSpacers()
{
    pieces_.UseRoom(piece_room_);
    for (THeldPiece& spacer : spacers_)
        pieces_.emplace_back(std::construct_at(&spacer, this));
}

void TStorageObjectText::InsertChars(int position, std::string_view chars, const TCharData& record)
{
    store_.Insert(position, chars, record);
}

void TStorageObjectText::InsertChars(int position, std::string_view chars, std::span<const TCharData> records)
{
    store_.Insert(position, chars, records);
}

TStorageObject* TStorageObjectText::EmbedElement(int position, std::unique_ptr<TStorageObject> element,
                                                 const TCharData& record)
{
    if (!element)
        return nullptr;
    element->SetParent(this);
    const char c = element->GetKind() == ElementKind::LineBreak ? TextChar::LineBreak : TextChar::Embedded;
    return store_.Embed(position, c, std::move(element), record);
}

void TStorageObjectText::EraseChars(int start, int end)
{
    OrderRange(start, end);
    for (std::unique_ptr<TStorageObject>& element : store_.Erase(start, end))
        LetGo(std::move(element));
}

void TStorageObjectText::TakeCharsOf(TStorageObjectText& other)
{
    if (&other == this)
        return;
    for (int i = 0; i < other.Length(); ++i) {
        const TCharData& r = other.GetCharData()[size_t(i)];
        if (r.element)
            r.element->SetParent(this);
        if (r.anchor)
            r.anchor->SetParent(this);
    }
    store_.TakeFrom(other.store_);
}

TStorageObject* TStorageObjectText::CoverWithLink(int start, int end, std::unique_ptr<TStorageObject> anchor)
{
    if (!anchor)
        return nullptr;
    anchor->SetParent(this);
    TStorageObject* held = store_.Adopt(std::move(anchor));
    // An empty range, where the reader opens a link, changes no record: the store only holds it.
    if (start != end)
        CoverWithLink(start, end, held);
    return held;
}

void TStorageObjectText::CoverWithLink(int start, int end, TStorageObject* anchor)
{
    OrderRange(start, end);
    store_.SetAnchor(start, end, anchor);
}

bool TStorageObjectText::ValidateLinks(std::string& targets, bool collect)
{
    const int length = int(GetString().size()) - 1; // the visible text
    TStorageObject* run = nullptr;
    int run_start = 0;
    for (int i = 0; i <= length; ++i) {
        TStorageObject* anchor = i < length ? GetCharData()[i].anchor : nullptr;
        if (anchor != run) {
            if (run) {
                if (!collect) {
                    MarkRange(run_start, i);
                    RepaintLines();
                }
                bool stop = run->ValidateLinks(targets, collect);
                if (!collect) {
                    UnmarkRange(0, length);
                    RepaintLines();
                }
                if (stop)
                    return true;
            }
            run = anchor;
            run_start = i;
        }
        if (i < length && GetCharData()[i].element && GetCharData()[i].element->ValidateLinks(targets, collect))
            return true;
    }
    return false;
}

void TStorageObjectText::CollectLinkedFiles(std::vector<std::string>& files)
{
    const size_t length = GetString().size() - 1;
    for (size_t i = 0; i < length; ++i) {
        TStorageObject* anchor = GetCharData()[i].anchor;
        if (anchor && (i + 1 == length || GetCharData()[i + 1].anchor != anchor))
            anchor->CollectLinkedFiles(files);
    }
}

void TStorageObjectText::MarkRange(int start, int end)
{
    OrderRange(start, end);
    store_.Restyle(start, std::min(end, Length()), 0, CharStyle::Selected);
}

void TStorageObjectText::UnmarkRange(int start, int end)
{
    OrderRange(start, end);
    store_.Restyle(start, std::min(end, Length()), CharStyle::Selected, 0);
}

void TStorageObjectText::RepaintLines()
{
    // The first four screen objects are the block's spacers; the lines follow them. The view
    // repaints its whole window, which holds them.
    if (!view_ || pieces_.size() <= 4)
        return;
    view_->Invalidate(false);
    view_->UpdateWindow();
}

void TStorageObjectText::Paint(TDC& dc, const TRect& clip)
{
    if (kind_ == TextKind::RawHtml && AppData.GetInt(AppKey::DisplayRawText) == 0)
        return;
    const bool printer = dc.GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    if (view_)
        view_->HideCaret();
    for (auto& piece : pieces_) {
        if (!clip.Touches(piece->GetRect()))
            continue;
        if (printer)
            piece->PaintForPrinter(dc);
        else
            piece->Paint(dc);
    }
    if (view_)
        view_->ShowCaret();
    if (selected_ && !no_frame_)
        frame_.DrawFrame(dc, view_, AppData.GetInt(AppKey::ShowRect));
}

bool TStorageObjectText::HitTest(const TPoint& point)
{
    for (const TCharData& record : GetCharData()) {
        if (record.element && record.element->HitTest(point))
            return true;
    }
    return TSOLayout::HitTest(point);
}

bool TStorageObjectText::Intersects(const TRect& rect)
{
    for (const TCharData& record : GetCharData()) {
        if (record.element && record.element->Intersects(rect))
            return true;
    }
    return TSOLayout::Intersects(rect);
}

void TStorageObjectText::SetView(TPageView* view)
{
    std::vector<TStorageObject*> anchors;
    for (const TCharData& record : GetCharData()) {
        if (record.element)
            record.element->SetView(view);
        if (record.anchor && std::find(anchors.begin(), anchors.end(), record.anchor) == anchors.end())
            anchors.push_back(record.anchor);
    }
    for (TStorageObject* anchor : anchors)
        anchor->SetView(view);
    TSOLayout::SetView(view);
}

int TStorageObjectText::GetKind() const
{
    return ElementKind::Text;
}

uint32_t TStorageObjectText::KindBits(int kind)
{
    const KindInfo* k = FindKind(kind);
    return k ? k->bits : 0;
}

int8_t TStorageObjectText::KindSizeDelta(int kind)
{
    const KindInfo* k = FindKind(kind);
    return k ? k->delta : 0;
}


namespace {

// A cell without content gets an empty bare text to type into. Installed when the text block is
// linked in, which is in every program that makes texts.
[[maybe_unused]] const bool empty_cell_text_installed = [] {
    TSOCell::SetEmptyTextMaker([](TSOLayout* parent, TPageView* view) -> std::unique_ptr<TStorageObject> {
        return std::make_unique<TStorageObjectText>(parent, view, TextKind::Bare);
    });
    return true;
}();

} // namespace
