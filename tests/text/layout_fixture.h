// What the layout and line tests share: a headless view whose page root is a real page root, text
// blocks under it, embedded elements of a fixed size, and the line rectangles as a text dump.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "model/manipulation_object.h"
#include "model/storage_object_main.h"
#include "platform/caret.h"
#include "platform/dc.h"
#include "tests/support/test_page.h"
#include "tests/text/text_fixture.h"
#include "text/font_builder.h"
#include "text/mo_text.h"

// A view of its own page root, drawing into a back buffer of the given size.
class LayoutView : public TTestView {
public:
    explicit LayoutView(int width = 300, int height = 200) : TTestView(nullptr, width, height), page(this) { }
    TSOLayout* GetRoot() override { return &page; }

    TStorageObjectMain page;
};

// An image (14), form field (6) or line break (15) of a fixed size: it paints a box of its colour
// at the pen, standing on the line's bottom, and moves the pen past it.
class InlineBox : public TStorageObject {
public:
    InlineBox(TSOLayout* text, int kind, TSize size, int align = -1, TColor color = TColor(0, 128, 0))
        : TStorageObject(text, nullptr), kind_(kind), size_(size), align_(align), color_(color)
    {
        AddPiece(std::make_unique<TManipulationObject>(this));
    }

    int GetKind() const override { return kind_; }
    TSize GetSize() override { return kind_ == ElementKind::LineBreak ? TSize() : size_; }
    int GetAlign() override { return align_; }
    int GetLineOffset() override { return line_offset_; }
    void SetLineOffset(int offset) override { line_offset_ = offset; }
    void Paint(TDC& dc, const TRect& line) override
    {
        const TPoint pen = dc.GetCurrentPosition();
        dc.FillRect(TRect(pen.x, line.bottom - 1 - size_.cy, pen.x + size_.cx, line.bottom - 1), TBrush(color_));
        dc.MoveTo(pen.x + size_.cx, pen.y);
    }
    TRect Rect() const { return pieces_.front()->GetRect(); }

private:
    int kind_;
    TSize size_;
    int align_;
    TColor color_;
    int line_offset_ = 0;
};

class LayoutTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        settings.SetInt(AppKey::FontCacheSize, 12);
        settings.SetInt(AppKey::ListMargin, 15);
        settings.SetInt(AppKey::DisplayRawText, 0);
        FontBuilder.Init("Times New Roman", "Courier New", -16);
        Caret().Destroy();
    }
    // A new text block at the end of the page.
    TStorageObjectText* AddText(int kind = TextKind::Paragraph)
    {
        return static_cast<TStorageObjectText*>(
            view_.page.AddChild(std::make_unique<TStorageObjectText>(&view_.page, &view_, kind)));
    }
    // An element embedded at the end of the text; the text owns it.
    InlineBox* Box(TStorageObjectText& t, int kind, TSize size, int align = -1, TColor color = TColor(0, 128, 0))
    {
        auto* box = new InlineBox(&t, kind, size, align, color);
        Embed(t, box);
        return box;
    }
    // Lays the block out between the edges from y.
    // Lays the block out between the edges from y; its container holds the same edges, so that
    // the container lays the block out between them again when asked.
    static void Layout(TStorageObjectText& t, int left, int right, int y = 0)
    {
        if (TSOLayout* parent = t.GetParent()) {
            parent->SetRange(left, right);
            parent->SetCurrentY(y);
        }
        t.Format(left, right);
    }
    // Width of characters in a style, as the font cache measures them.
    static int Width(std::string_view chars, uint32_t flags = 0, uint8_t size = 0, int8_t delta = 0)
    {
        TMemoryDC dc;
        FontBuilder.SelectFont(dc, TCharData(nullptr, nullptr, size, delta, flags));
        int w = 0;
        for (char c : chars)
            w += FontBuilder.CharWidth(uint8_t(c));
        return w;
    }
    static int FontHeight(uint32_t flags = 0, uint8_t size = 0, int8_t delta = 0)
    {
        TMemoryDC dc;
        FontBuilder.SelectFont(dc, TCharData(nullptr, nullptr, size, delta, flags));
        return FontBuilder.Height();
    }
    // The screen object at an index as a line; null for a spacer or past the end.
    static TMOText* LineAt(TStorageObjectText& t, size_t index)
    {
        return index < t.GetPieces().size() ? TStorageObject::AsMOText(t.GetPieces()[index].get()) : nullptr;
    }
    static size_t LineCount(TStorageObjectText& t) { return t.GetPieces().size() - 4; }
    // The lines' ranges only, "0-5 6-9".
    static std::string Ranges(TStorageObjectText& t)
    {
        std::string out;
        for (size_t i = 4; i < t.GetPieces().size(); ++i) {
            TMOText* line = LineAt(t, i);
            out += (out.empty() ? "" : " ") + std::to_string(line->GetStart()) + "-" + std::to_string(line->GetEnd());
        }
        return out;
    }
    static std::string RectText(const TRect& r)
    {
        std::ostringstream os;
        os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
        return os.str();
    }
    // Every screen object, one per line: the spacers, then each line with its range, baseline and
    // centring offset; then every embedded element's rectangle and right-float offset.
    static std::string Dump(TStorageObjectText& t)
    {
        std::ostringstream os;
        const auto& pieces = t.GetPieces();
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (TMOText* line = LineAt(t, i))
                os << "line " << line->GetStart() << "-" << line->GetEnd() << " " << RectText(line->GetRect())
                   << " base " << line->GetBaseline() << " x " << line->GetXOffset() << "\n";
            else
                os << "spacer " << RectText(pieces[i]->GetRect()) << "\n";
        }
        const auto& records = t.GetCharData();
        for (size_t p = 0; p < records.size(); ++p) {
            if (TStorageObject* e = records[p].element)
                os << "element " << p << " " << RectText(e->GetPieces().front()->GetRect()) << " offset "
                   << e->GetLineOffset() << "\n";
        }
        os << "frame " << RectText(t.GetFrameRect()) << "\n";
        return os.str();
    }

    LayoutView view_;
};
