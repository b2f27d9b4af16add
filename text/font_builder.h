// The font cache of the process: a few ready fonts, each with its metrics and the widths of all
// 256 characters measured once, chosen by the style of a character record. Measuring and painting
// text ask it to make a record's font current in a device context and then read the current
// entry's widths and metrics. Only the user-interface thread uses it.
//
// Ownership: the builder owns its entries, each entry its TFont. A device context keeps its own
// reference to a selected font, so rebuilding an entry never leaves a context with a dead font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "text/char_data.h"

class TDC;

// One cache entry.
class TFontCacheItem {
public:
    TFontCacheItem() = default;

    // The style of a record with both pointers cleared.
    void SetKey(const TCharData& record);
    // Builds the entry's font for the record and selects it into the context, reading widths and
    // metrics from it; nothing when the context has no handle.
    void Build(TDC& dc, const TCharData& record, const std::string& proportionalFace, const std::string& fixedFace,
               int baseHeight);
    // Selects the entry's font and refreshes its last use; nothing when the context has no handle.
    void Select(TDC& dc);
    // Built, and built for the record's size code, size delta and style flags.
    bool Matches(const TCharData& record) const { return used_ && key_.SameStyle(record); }
    // The context has a handle and the entry's font is its current font.
    bool IsSelectedIn(const TDC& dc) const;

    // The font record for a style: height from the base height, size code and delta; weight,
    // italic, underline, strike-out and face from the style bits.
    static LOGFONT MakeLogFont(const TCharData& record, const std::string& proportionalFace,
                               const std::string& fixedFace, int baseHeight);

    bool IsUsed() const { return used_; }
    const TCharData& GetKey() const { return key_; }
    uint32_t GetLastUse() const { return lastUse_; }
    const TFont* GetFont() const { return font_.get(); }
    int GetCharExtra() const { return charExtra_; }
    int GetHeight() const { return height_; }
    int GetDescent() const { return descent_; }
    int GetCharWidth(uint8_t c) const { return widths_[c]; }
    const std::array<int, 256>& GetCharWidths() const { return widths_; }

private:
    bool used_ = false;
    TCharData key_;
    uint32_t lastUse_ = 0;          // tick count (milliseconds) of the last build or selection
    std::unique_ptr<TFont> font_;
    int charExtra_ = 0;
    int height_ = 0;                // text-metric height + 1
    int descent_ = 0;               // text-metric descent + 1
    std::array<int, 256> widths_ {};
};

class TFontBuilder {
public:
    TFontBuilder() = default;
    TFontBuilder(const TFontBuilder&) = delete;
    TFontBuilder& operator=(const TFontBuilder&) = delete;

    // Makes the cache anew: "Font Cache Size" entries (1 to 256), all empty, none current.
    void Init(std::string_view proportionalFace, std::string_view fixedFace, int baseHeight);
    // Makes the font of the record's style current in the context. Line breaking asks at every
    // word, mostly for the font that is current already: that answer is quick.
    void SelectFont(TDC& dc, const TCharData& record)
    {
        const TFontCacheItem* current = CurrentEntry();
        if (!current || !current->Matches(record) || !current->IsSelectedIn(dc))
            SelectOther(dc, record);
    }

    // Values of the current entry; 0 while no entry is current.
    int CharWidth(uint8_t c) const { return CharWidths()[c]; }
    // The widths of all 256 characters, valid until the next SelectFont.
    const std::array<int, 256>& CharWidths() const { return current_ < 0 ? kNoWidths : CurrentEntry()->GetCharWidths(); }
    int CharExtra() const { return current_ < 0 ? 0 : CurrentEntry()->GetCharExtra(); }
    int Height() const { return current_ < 0 ? 0 : CurrentEntry()->GetHeight(); }
    int Descent() const { return current_ < 0 ? 0 : CurrentEntry()->GetDescent(); }

    int EntryCount() const { return int(entries_.size()); }
    const TFontCacheItem& Entry(int index) const { return entries_[size_t(index)]; }
    // Index of the current entry; -1 for none.
    int Current() const { return current_; }
    // Counts the times the current entry changed, or was selected or built again: while it stays
    // the same, the entry that was current is still current and selected where it was selected.
    uint32_t Changes() const { return changes_; }

private:
    static constexpr std::array<int, 256> kNoWidths {};

    // SelectFont when the current entry is not the record's font selected in the context.
    void SelectOther(TDC& dc, const TCharData& record);
    // The first entry that matches the record, or -1.
    int Find(const TCharData& record) const;
    // The entry to build next: a never-built one while there are some, else the least recently
    // used (lowest index on equal ticks).
    int FindVictim();
    const TFontCacheItem* CurrentEntry() const { return current_ < 0 ? nullptr : &entries_[size_t(current_)]; }

    std::string proportionalFace_;
    std::string fixedFace_;
    int baseHeight_ = 0;
    std::vector<TFontCacheItem> entries_;
    int current_ = -1;
    uint32_t changes_ = 0;
    bool allUsed_ = false;
};

// The font cache of the process.
extern TFontBuilder FontBuilder;
