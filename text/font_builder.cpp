// The font cache.
#include "text/font_builder.h"

#include <algorithm>

#include "platform/dc.h"
#include "platform/tick.h"
#include "settings/app_data.h"

TFontBuilder FontBuilder;

namespace {

constexpr int kMaxEntries = 256;

constexpr uint32_t kBoldStyles = CharStyle::Bold | CharStyle::Strong;
constexpr uint32_t kItalicStyles = CharStyle::Italic | CharStyle::Emphasis | CharStyle::Citation | CharStyle::AddressBlock;
constexpr uint32_t kUnderlineStyles = CharStyle::Underline | CharStyle::Blink;
constexpr uint32_t kStrikeStyles = CharStyle::Strike | CharStyle::Deleted;
constexpr uint32_t kFixedStyles = CharStyle::Teletype | CharStyle::Code | CharStyle::Sample | CharStyle::Keyboard
    | CharStyle::Variable | CharStyle::Definition | CharStyle::PreformattedBlock;

// The LOGFONT height of a style: absolute and larger sizes take 2 pixels per step, smaller sizes
// give back 1 pixel per step, and the block's delta is subtracted.
int StyleHeight(int base, uint8_t code, int delta)
{
    // With a base of -16, code 131 gives -16 - 2 * 3 = -22 and code 34 gives -16 + 2 = -14; a
    // negative LOGFONT height means a taller font the lower it is.
    if (code & SizeCode::Absolute)
        return base - 2 * (code - SizeCode::Absolute) - delta;
    if (code & SizeCode::Larger)
        return base - 2 * (code - SizeCode::Larger) - delta;
    if (code & SizeCode::Smaller)
        return base + (code - SizeCode::Smaller) - delta;
    return base - delta;
}

} // namespace

void TFontCacheItem::SetKey(const TCharData& record)
{
    // The style bits are kept whole, also those MakeLogFont does not read, such as Selected, so a
    // selected and an unselected run of the same look take two entries.
    key_ = TCharData(nullptr, nullptr, record.sizeCode, record.sizeDelta, record.styleFlags);
}

LOGFONT TFontCacheItem::MakeLogFont(const TCharData& record, const std::string& proportionalFace,
                                    const std::string& fixedFace, int baseHeight)
{
    uint32_t style = record.styleFlags;
    LOGFONT lf;
    lf.lfHeight = StyleHeight(baseHeight, record.sizeCode, record.sizeDelta);
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    // A nonzero block delta makes the font bold even without a bold style bit.
    lf.lfWeight = (record.sizeDelta != 0 || (style & kBoldStyles)) ? FW_BOLD : FW_NORMAL;
    // Comes after the bold test so that it wins: a blinking character is extra light, and
    // underlined through kUnderlineStyles.
    if (style & CharStyle::Blink)
        lf.lfWeight = FW_EXTRALIGHT;
    lf.lfItalic = (style & kItalicStyles) ? 1 : 0;
    lf.lfUnderline = (style & kUnderlineStyles) ? 1 : 0;
    lf.lfStrikeOut = (style & kStrikeStyles) ? 1 : 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = CLIP_TT_ALWAYS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    lf.SetFaceName((style & kFixedStyles) ? fixedFace : proportionalFace);
    return lf;
}

void TFontCacheItem::Build(TDC& dc, const TCharData& record, const std::string& proportionalFace,
                           const std::string& fixedFace, int baseHeight)
{
    if (!dc.HasHandle())
        return;
    // Assigning font_ below destroys the old TFont, so a context that still has it selected is
    // first moved to a stock font.
    if (font_ && IsSelectedIn(dc))
        dc.SelectStockObject(SYSTEM_FONT);
    font_ = std::make_unique<TFont>(MakeLogFont(record, proportionalFace, fixedFace, baseHeight));
    SetKey(record);
    // The widths and metrics are read from the font selected in the context, so this must come
    // before them.
    dc.SelectObject(*font_);
    dc.GetCharWidth(0, 255, widths_.data());
    charExtra_ = dc.GetTextCharacterExtra();
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    height_ = tm.tmHeight + 1;
    descent_ = tm.tmDescent + 1;
    used_ = true;
    lastUse_ = GetTickCount();
}

void TFontCacheItem::Select(TDC& dc)
{
    if (!dc.HasHandle() || !font_)
        return;
    dc.SelectObject(*font_);
    lastUse_ = GetTickCount();
}

bool TFontCacheItem::IsSelectedIn(const TDC& dc) const
{
    return dc.HasHandle() && font_ && dc.GetCurrentFont() == *font_;
}

void TFontBuilder::Init(std::string_view proportionalFace, std::string_view fixedFace, int baseHeight)
{
    // At least one entry, so that after Init the index FindVictim returns is valid.
    int count = std::clamp(AppData.GetInt(AppKey::FontCacheSize), 1, kMaxEntries);
    // Cleared first, because resize alone would keep entries built with the old faces and base
    // height, and their keys would still match.
    entries_.clear();
    entries_.resize(size_t(count));
    proportionalFace_ = proportionalFace;
    fixedFace_ = fixedFace;
    baseHeight_ = baseHeight;
    current_ = -1;
    ++changes_;
    allUsed_ = false;
}

int TFontBuilder::Find(const TCharData& record) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Matches(record))
            return int(i);
    return -1;
}

int TFontBuilder::FindVictim()
{
    // A built entry stays built until Init, so once a scan finds no unbuilt one, allUsed_ spares
    // later calls the scan.
    if (!allUsed_) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].IsUsed())
                return int(i);
        allUsed_ = true;
    }
    // Ticks 500, 300, 300 give index 1. The quick path of SelectFont refreshes no tick, so a tick
    // tells when the entry was last built or selected, not when it was last asked for.
    int victim = -1;
    uint32_t oldest = 0xFFFFFFFF;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].GetLastUse() < oldest) {
            oldest = entries_[i].GetLastUse();
            victim = int(i);
        }
    // When no tick is below the starting value, index 0 serves.
    return victim < 0 ? 0 : victim;
}

void TFontBuilder::SelectOther(TDC& dc, const TCharData& record)
{
    if (entries_.empty())
        return;
    // Counted even when the index stays the same, because the font may be going into another
    // context.
    ++changes_;
    int found = Find(record);
    if (found >= 0) {
        current_ = found;
        entries_[size_t(found)].Select(dc);
        return;
    }
    current_ = FindVictim();
    entries_[size_t(current_)].Build(dc, record, proportionalFace_, fixedFace_, baseHeight_);
}
