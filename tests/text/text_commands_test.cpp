// Block commands of a text (kinds, headings, kind bits and size deltas), the image and form-field
// commands it passes to the element at its caret, and elements embedded at the caret.
#include <gtest/gtest.h>

#include "model/process_flags.h"
#include "model/storage_object_anchor.h"
#include "model/storage_object_eol.h"
#include "model/storage_object_image.h"
#include "platform/caret.h"
#include "platform/headless/headless_backend.h"
#include "platform/virtual_keys.h"
#include "tests/text/layout_fixture.h"
#include "text/storage_object_list_item.h"

namespace {

// One span serves nearly all layouts here. Laying out again between the same edges must give the
// same dump, which is how the tests tell that a command left the block properly laid out.
constexpr int Left = 10;
constexpr int Right = 250;

// A container that answers the kind of a table cell.
class CellStandIn : public TSOLayout {
public:
    using TSOLayout::TSOLayout;
    // The kind is the one thing changed, so a text placed inside takes the path for table cells
    // without a table being built.
    int GetKind() const override { return ElementKind::Cell; }
};

// An image (14), form field (6) or line break (15) that notes which commands reached it.
class CommandProbe : public TStorageObject {
public:
    CommandProbe(TSOLayout* text, int kind) : TStorageObject(text, nullptr), kind_(kind) { }
    int GetKind() const override { return kind_; }

// The generated override appends its own name and a blank. The log thus keeps order and repeats:
// two calls of AlignLeft would read "AlignLeft AlignLeft ", not just once.
#define VEXU_PROBE(name) \
    void name() override { calls += #name " "; }
    VEXU_PROBE(AlignAbsBottom)
    VEXU_PROBE(AlignAbsMiddle)
    VEXU_PROBE(ImageLayout)
    VEXU_PROBE(ImageCommandA)
    VEXU_PROBE(AlignBaseline)
    VEXU_PROBE(AlignBottom)
    VEXU_PROBE(ChangeImage)
    VEXU_PROBE(ReplaceFromImageFolder)
    VEXU_PROBE(ReplaceFromImageFolderAlt)
    VEXU_PROBE(AlignLeft)
    VEXU_PROBE(AlignMiddle)
    VEXU_PROBE(AlignDefault)
    VEXU_PROBE(ImageFlagOn)
    VEXU_PROBE(ImageFlagOnAlt)
    VEXU_PROBE(AlignRight)
    VEXU_PROBE(AlignTextTop)
    VEXU_PROBE(AlignTop)
    VEXU_PROBE(ResizeImage)
    VEXU_PROBE(ImageCommandB)
#undef VEXU_PROBE
    bool EditProperties() override
    {
        calls += "EditProperties ";
        return true;
    }
    int ImageCommandC() override
    {
        calls += "ImageCommandC ";
        // The answer is wider than a byte on purpose: a caller that keeps eight bits returns 0xFF,
        // one that passes it through returns 0x1FF.
        return 0x1FF;
    }

    // Stays empty as long as no command has reached the element, which the tests use to show that
    // one was passed over.
    std::string calls;

private:
    int kind_;
};

class TextCommands : public LayoutTest {
protected:
    void TearDown() override
    {
        // The flag is global and outlives the fixture. A test that stops at a failed ASSERT while
        // it is set would otherwise change how the following tests clear selections.
        InsertionFlag = false;
        THeadlessBackend::Instance().Reset();
        LayoutTest::TearDown();
    }

    // "ab" with a bold "a", laid out, in a block of the kind.
    TStorageObjectText* Start(int kind, TSOLayout* parent = nullptr)
    {
        TStorageObjectText* t = nullptr;
        if (parent) {
            // AddChild takes ownership, so the returned pointer is valid only while the parent
            // keeps the text. Clearing the page's children, as the looping tests do, ends it.
            t = static_cast<TStorageObjectText*>(
                parent->AddChild(std::make_unique<TStorageObjectText>(parent, &view_, kind)));
        } else {
            t = AddText(kind);
        }
        Append(*t, "a", CharStyle::Bold);
        Append(*t, "b");
        Layout(*t, Left, Right);
        // Zeroed last, so that a later count comes from the command under test and not from this
        // preparation.
        view_.dirty = 0;
        return t;
    }

    // Selects start to end through the keyboard: to the start, then with Shift to the end.
    static void Select(TStorageObjectText& t, int start, int end)
    {
        // As many steps as there are characters, the closing blank included, reach position 0 from
        // wherever the caret stands. They go without Shift, so they do not extend a selection.
        for (int i = int(t.GetString().size()); i > 0; --i)
            t.EvKeyDown(VK_LEFT, 0);
        for (int i = 0; i < start; ++i)
            t.EvKeyDown(VK_RIGHT, 0);
        // Each step with Shift adds one character: for 1 to 3, one plain step right comes first
        // and then two with Shift, which selects the characters at 1 and 2.
        for (int i = start; i < end; ++i)
            t.EvKeyDown(VK_RIGHT, MK_SHIFT);
    }

    // Every record, the trailing blank's included, carries the block bits and the delta; the
    // bold of the first character stays.
    static void ExpectRecords(TStorageObjectText& t, uint32_t block_bits, int delta)
    {
        const auto& records = t.GetCharData();
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i));
            // The mask leaves out character styles such as Bold, which may differ from record to
            // record; block bits and delta must be alike in all of them, or one block would mix
            // the looks of two kinds.
            EXPECT_EQ(records[i].styleFlags & CharStyle::BlockBits, block_bits);
            EXPECT_EQ(records[i].sizeDelta, delta);
        }
        EXPECT_TRUE(records[0].styleFlags & CharStyle::Bold);
    }
};

using Command = void (TStorageObjectText::*)();

TEST_F(TextCommands, BlockCommandsSetKindBitsAndDeltasAndLayTheBlockOutAgain)
{
    struct Case {
        const char* name;
        int from;
        Command command;
        int kind;
        uint32_t bits;
        int delta;
        const char* html;
    };
    // Similar commands differ in the delta. MakeNormalText and MakeHeadingPlain bring a heading
    // back to 0, while MakeParagraph changes the kind from 5 to 1 and leaves 16 in the records.
    // The written tag follows the kind alone, so such a block is saved as a plain P.
    const Case cases[] = {
        {"indented to H3", TextKind::Indented, &TStorageObjectText::MakeHeading3, 7, 0, 8, "<H3><B>a</B>b\n</H3>\n"},
        {"H3 to plain", 7, &TStorageObjectText::MakeNormalText, 1, 0, 0, "<P><B>a</B>b\n</P>\n"},
        {"bare to plain", TextKind::Bare, &TStorageObjectText::MakeNormalText, 1, 0, 0, "<P><B>a</B>b\n</P>\n"},
        {"pre to plain", TextKind::Preformatted, &TStorageObjectText::MakeNormalText, 1, 0, 0, "<P><B>a</B>b\n</P>\n"},
        {"paragraph to all text", TextKind::Paragraph, &TStorageObjectText::FormatAllText, 5, 0, 16, "<H1><B>a</B>b\n</H1>\n"},
        {"address to H1", TextKind::Address, &TStorageObjectText::MakeHeading1, 5, 0, 16, "<H1><B>a</B>b\n</H1>\n"},
        {"paragraph to H2", TextKind::Paragraph, &TStorageObjectText::MakeHeading2, 6, 0, 12, "<H2><B>a</B>b\n</H2>\n"},
        {"pre to H4", TextKind::Preformatted, &TStorageObjectText::MakeHeading4, 8, 0, 4, "<H4><B>a</B>b\n</H4>\n"},
        {"H1 to H5", 5, &TStorageObjectText::MakeHeading5, 9, 0, 0, "<H5><B>a</B>b\n</H5>\n"},
        {"address to H6", TextKind::Address, &TStorageObjectText::MakeHeading6, 10, 0, -4, "<H6><B>a</B>b\n</H6>\n"},
        {"H2 to plain heading", 6, &TStorageObjectText::MakeHeadingPlain, 1, 0, 0, "<P><B>a</B>b\n</P>\n"},
        {"paragraph to address", TextKind::Paragraph, &TStorageObjectText::MakeAddressBlock, 4,
         CharStyle::AddressBlock, 0, "<ADDRESS><B>a</B>b\n</ADDRESS>\n"},
        {"pre to paragraph", TextKind::Preformatted, &TStorageObjectText::MakeParagraph, 1, 0, 0, "<P><B>a</B>b\n</P>\n"},
        {"paragraph to indented", TextKind::Paragraph, &TStorageObjectText::ToggleIndent, 2,
         CharStyle::IndentedBlock, 0, "<BLOCKQUOTE><B>a</B>b\n</BLOCKQUOTE>\n"},
        {"indented back", TextKind::Indented, &TStorageObjectText::ToggleIndent, 1, 0, 0, "<P><B>a</B>b\n</P>\n"},
        {"H1 to indented", 5, &TStorageObjectText::ToggleIndent, 2, CharStyle::IndentedBlock, 0,
         "<BLOCKQUOTE><B>a</B>b\n</BLOCKQUOTE>\n"},
        {"address to pre", TextKind::Address, &TStorageObjectText::ToggleMonospace, 3,
         CharStyle::PreformattedBlock, 0, "<PRE><B>a</B>b</PRE>\n"},
        // A paragraph or address block keeps the size delta its characters had.
        {"H1 to paragraph", 5, &TStorageObjectText::MakeParagraph, 1, 0, 16, "<P><B>a</B>b\n</P>\n"},
        {"H2 to address", 6, &TStorageObjectText::MakeAddressBlock, 4, CharStyle::AddressBlock, 12,
         "<ADDRESS><B>a</B>b\n</ADDRESS>\n"},
        // Nor the look of a block kind with a plain heading.
        {"pre to plain heading", TextKind::Preformatted, &TStorageObjectText::MakeHeadingPlain, 1, 0, 0,
         "<P><B>a</B>b\n</P>\n"},
        {"indented to plain heading", TextKind::Indented, &TStorageObjectText::MakeHeadingPlain, 1, 0, 0,
         "<P><B>a</B>b\n</P>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the block of the previous row, so each case starts from a page with one fresh
        // text.
        view_.page.GetChildren().clear();
        TStorageObjectText* t = Start(c.from);
        (t->*c.command)();
        EXPECT_EQ(t->GetStyle(), c.kind);
        ExpectRecords(*t, c.bits, c.delta);
        EXPECT_EQ(Html(*t), c.html);
        EXPECT_EQ(view_.dirty, 1);
        // A command that changed the records but not the layout would leave old positions here,
        // and the fresh layout below would then give a different dump.
        const std::string after = Dump(*t);
        Layout(*t, Left, Right);
        EXPECT_EQ(after, Dump(*t)) << "the block was not laid out with its new kind";
    }
}

TEST_F(TextCommands, PlainTextOfAParagraphChangesNothingAndInAListItemIsBare)
{
    TStorageObjectText* t = Start(TextKind::Paragraph);
    // The second character is taken out and put back with a delta of 8, which no plain paragraph
    // has by itself. Any reset of the records would wipe it, so its survival proves that the
    // command did nothing.
    TCharData deeper = t->GetCharData()[1];
    deeper.sizeDelta = 8;
    const std::string second = t->GetString().substr(1, 1);
    t->EraseChars(1, 2);
    t->InsertChars(1, second, deeper);
    t->MakeNormalText();
    EXPECT_EQ(t->GetCharData()[1].sizeDelta, 8);
    // Erasing and inserting directly do not mark the page as changed either, since nothing has
    // zeroed the count after them.
    EXPECT_EQ(view_.dirty, 0);

    auto* item = static_cast<TStorageObjectListItem*>(
        view_.page.AddChild(std::make_unique<TStorageObjectListItem>(&view_.page, &view_)));
    // The same command that gives a paragraph on the page gives a bare text here, so the item's
    // text is written without P tags around it.
    TStorageObjectText* in_item = Start(6, item);
    in_item->MakeNormalText();
    EXPECT_EQ(in_item->GetStyle(), TextKind::Bare);
    ExpectRecords(*in_item, 0, 0);
    EXPECT_EQ(Html(*in_item), "<B>a</B>b");
}

TEST_F(TextCommands, InACellTheWholePageIsLaidOutAgain)
{
    auto* cell = static_cast<CellStandIn*>(view_.page.AddChild(std::make_unique<CellStandIn>(&view_.page, &view_)));
    TStorageObjectText* t = Start(TextKind::Bare, cell);
    // Cleared after the preparation, because adding and laying out the text could have set it;
    // from here on only the heading command can.
    view_.relayout_pending = false;
    t->MakeHeading1();
    EXPECT_TRUE(view_.relayout_pending);
    EXPECT_EQ(view_.dirty, 1);
}

TEST_F(TextCommands, MonospaceTwiceGivesTheLineBreaksBackAsBrTags)
{
    TStorageObjectText* t = AddText(TextKind::Paragraph);
    Append(*t, "a");
    // The plain pointer stays usable because embedding hands the break to the text, which keeps it
    // through both changes of kind.
    auto* eol = new TStorageObjectEOL(t, &view_);
    Embed(*t, eol);
    Append(*t, "b");
    Layout(*t, Left, Right);

    t->ToggleMonospace();
    EXPECT_EQ(t->GetStyle(), TextKind::Preformatted);
    // The break itself is switched, not replaced. Inside PRE a newline in the source is enough to
    // break the line, so it is written as one.
    EXPECT_EQ(eol->GetClear(), ClearCode::Newline);
    EXPECT_EQ(Html(*t), "<PRE>a\nb</PRE>\n");

    t->ToggleMonospace();
    EXPECT_EQ(t->GetStyle(), TextKind::Paragraph);
    // The way back must undo the switch: written as a bare newline inside P, the break would show
    // as a mere space in a browser.
    EXPECT_EQ(eol->GetClear(), ClearCode::None);
    for (const TCharData& r : t->GetCharData())
        EXPECT_EQ(r.styleFlags & CharStyle::BlockBits, 0u);
    EXPECT_EQ(Html(*t), "<P>a<BR>b\n</P>\n");
}

TEST_F(TextCommands, ImageCommandsReachOnlyTheImageAtTheCaret)
{
    struct Case {
        const char* name;
        Command command;
        int kind;          // of the element at the caret
        const char* calls; // what reached it
        bool places;       // whether the caret is placed again
    };
    // Reaching the element and placing the caret are separate results. ChangeImage and the replace
    // commands place it even where nothing was called, as on a line break, whereas AlignLeft on a
    // form field does neither. A form field answers ChangeImage with its own properties.
    const Case cases[] = {
        {"align right on an image", &TStorageObjectText::AlignRight, ElementKind::Image, "AlignRight ", true},
        {"abs bottom on an image", &TStorageObjectText::AlignAbsBottom, ElementKind::Image, "AlignAbsBottom ", true},
        {"resize an image", &TStorageObjectText::ResizeImage, ElementKind::Image, "ResizeImage ", true},
        {"replace an image", &TStorageObjectText::ReplaceFromImageFolder, ElementKind::Image, "ReplaceFromImageFolder ", true},
        {"flag on an image", &TStorageObjectText::ImageFlagOnAlt, ElementKind::Image, "ImageFlagOnAlt ", true},
        {"change an image", &TStorageObjectText::ChangeImage, ElementKind::Image, "ChangeImage ", true},
        {"change a form field", &TStorageObjectText::ChangeImage, ElementKind::FormField, "EditProperties ", true},
        {"align on a form field", &TStorageObjectText::AlignLeft, ElementKind::FormField, "", false},
        {"replace on a form field", &TStorageObjectText::ReplaceFromImageFolderAlt, ElementKind::FormField, "", true},
        {"change a line break", &TStorageObjectText::ChangeImage, ElementKind::LineBreak, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_.page.GetChildren().clear();
        TStorageObjectText* t = AddText();
        Append(*t, "x");
        auto* probe = new CommandProbe(t, c.kind);
        Embed(*t, probe);
        // A second image right behind the first catches a command that goes to every image, or to
        // the one after the caret's.
        auto* other = new CommandProbe(t, ElementKind::Image);
        Embed(*t, other);
        Layout(*t, Left, Right);

        // The element at the caret is the one whose character follows it: "x" is 0, the probe 1
        // and the other image 2.
        t->SetCaretPos(1, true);
        // With the caret gone beforehand, its existence afterwards can only come from the command.
        Caret().Destroy();
        (t->*c.command)();
        EXPECT_EQ(probe->calls, c.calls);
        EXPECT_EQ(other->calls, "");
        EXPECT_EQ(Caret().Exists(), c.places);

        // On a plain letter nothing happens.
        t->SetCaretPos(0, true);
        (t->*c.command)();
        // The log is compared with the same text as before, so a second call would show up as a
        // repeated name.
        EXPECT_EQ(probe->calls, c.calls);
        EXPECT_EQ(other->calls, "");
    }
}

TEST_F(TextCommands, ImageCommandCAnswersTheImagesAnswerInEightBits)
{
    TStorageObjectText* t = AddText();
    Append(*t, "x");
    auto* image = new CommandProbe(t, ElementKind::Image);
    Embed(*t, image);
    auto* field = new CommandProbe(t, ElementKind::FormField);
    Embed(*t, field);

    // The caret of a new text is at 0, on the letter "x", so no element is asked and the answer is
    // 0.
    EXPECT_EQ(t->ImageCommandC(), 0) << "a letter";
    t->SetCaretPos(1, true);
    EXPECT_EQ(t->ImageCommandC(), 0xFF);
    t->SetCaretPos(2, true);
    // A form field answers 0 without being asked, as its empty log shows; otherwise its 0x1FF
    // would have come back as 0xFF.
    EXPECT_EQ(t->ImageCommandC(), 0);
    EXPECT_EQ(field->calls, "");
}

TEST_F(TextCommands, AnImageInsertedInsideALinkBelongsToIt)
{
    struct Case {
        const char* name;
        int caret;
        const char* target_name; // of the anchor over "bc"; empty for a plain link
        bool joins;
        uint8_t role;
    };
    // An image joins the link only if the characters on both sides hold it. In "abcd" with the
    // link over "bc", caret 2 has "b" and "c" beside it; caret 1 has only "b" and caret 3 only
    // "c". At 0 there is no character on the left, so even a linked "a" is not enough.
    const Case cases[] = {
        {"between two linked characters", 2, "", true, ImageAnchor::Link},
        {"between two characters of a target", 2, "here", true, ImageAnchor::Target},
        {"before the link", 1, "", false, ImageAnchor::None},
        {"after the link", 3, "", false, ImageAnchor::None},
        {"at the start, the link there too", 0, "", false, ImageAnchor::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_.page.GetChildren().clear();
        TStorageObjectText* t = AddText();
        auto* link = new TStorageObjectAnchor(t, nullptr);
        // The name decides the role: an anchor with a name makes the image part of a target, one
        // without makes it part of a link.
        link->GetName() = c.target_name;
        // The link covers "bc", and "a" too when the caret is at 0.
        Append(*t, "a", CharStyle::Italic, 0, c.caret == 0 ? link : nullptr);
        Append(*t, "b", CharStyle::Bold | CharStyle::Selected, SizeCode::Absolute + 3, link);
        Append(*t, "c", CharStyle::Bold, 0, link);
        Append(*t, "d");
        Layout(*t, Left, Right);
        t->SetCaretPos(c.caret, true);
        // A copy, not a reference: the insertion puts a new record at this very index and may move
        // the whole array.
        const TCharData was = t->GetCharData()[size_t(c.caret)];

        // Built without a parent; the insertion has to set it, which is checked below. The plain
        // pointer is kept because the unique_ptr is emptied when the text takes the image.
        std::unique_ptr<TStorageObject> image = std::make_unique<TStorageObjectImage>(nullptr, &view_);
        auto* raw = static_cast<TStorageObjectImage*>(image.get());
        ASSERT_TRUE(t->InsertChild(image, true, false));
        EXPECT_EQ(image, nullptr);

        const TCharData& r = t->GetCharData()[size_t(c.caret)];
        EXPECT_EQ(t->GetString()[size_t(c.caret)], TextChar::Embedded);
        EXPECT_EQ(t->GetString().size(), t->GetCharData().size());
        EXPECT_EQ(r.element, raw);
        EXPECT_EQ(raw->GetParent(), t);
        EXPECT_EQ(r.anchor, c.joins ? link : nullptr);
        EXPECT_EQ(raw->GetImageFlagA(), c.role);
        EXPECT_EQ(r.sizeCode, was.sizeCode);
        // The look comes from the character that stood at the caret, without its selection mark.
        // At caret 1 that is "b", so Bold and the size code carry over and Selected does not.
        EXPECT_EQ(r.styleFlags, was.styleFlags & ~CharStyle::Selected);
        // The caret steps past the image and the selection closes up there, so typing goes on
        // behind it.
        EXPECT_EQ(t->GetCaretPos(), c.caret + 1);
        EXPECT_EQ(t->GetSelStart(), c.caret + 1);
        EXPECT_EQ(t->GetSelEnd(), c.caret + 1);
        const std::string after = Dump(*t);
        Layout(*t, Left, Right);
        EXPECT_EQ(after, Dump(*t));
    }
}

TEST_F(TextCommands, OnlyImagesAndFieldsAreEmbedded)
{
    TStorageObjectText* t = Start(TextKind::Paragraph);
    std::unique_ptr<TStorageObject> block = std::make_unique<TStorageObjectText>(&view_.page, &view_, 1);
    EXPECT_FALSE(t->InsertChild(block, true, false));
    EXPECT_NE(block, nullptr) << "left with the caller";
    // With the last argument true a refusal still empties the caller's pointer, so nothing may be
    // read through it afterwards. With false the caller keeps the block and can place it
    // elsewhere.
    EXPECT_FALSE(t->InsertChild(block, true, true));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(t->GetString(), "ab ");

    std::unique_ptr<TStorageObject> field = std::make_unique<CommandProbe>(nullptr, ElementKind::FormField);
    TStorageObject* raw = field.get();
    EXPECT_TRUE(t->InsertChild(field, false, false));
    EXPECT_EQ(t->GetCharData()[0].element, raw);
    // Null even though the text now holds a field: a text does not hand its embedded elements out
    // this way.
    EXPECT_EQ(t->DeleteCurrentChild(), nullptr);
}

TEST_F(TextCommands, TheSelectionStaysWhileAnElementIsInserted)
{
    TStorageObjectText* t = Start(TextKind::Paragraph);
    Select(*t, 0, 2);
    ASSERT_EQ(t->GetSelEnd() - t->GetSelStart(), 2);

    // While the flag is set, ClearSelection leaves both ends and the caret alone, so the caret is
    // still at 2 when the element is inserted.
    InsertionFlag = true;
    t->ClearSelection();
    EXPECT_EQ(t->GetSelStart(), 0);
    EXPECT_EQ(t->GetSelEnd(), 2);
    EXPECT_EQ(t->GetCaretPos(), 2);

    // Embedded at the caret, the element ends the selection and takes its marks with it.
    std::unique_ptr<TStorageObject> field = std::make_unique<CommandProbe>(nullptr, ElementKind::FormField);
    ASSERT_TRUE(t->InsertChild(field, true, false));
    InsertionFlag = false;
    // The field stands in the string as a single character and lands at 2, in front of the closing
    // blank.
    EXPECT_EQ(t->GetString(), "ab\x1b ");
    for (const TCharData& r : t->GetCharData())
        EXPECT_EQ(r.styleFlags & CharStyle::Selected, 0u);

    Select(*t, 1, 3);
    ASSERT_EQ(t->GetSelEnd() - t->GetSelStart(), 2);
    t->ClearSelection();
    // The caret and both ends go to 0, not to the old start at 1. Code that needs the old position
    // has to save it before clearing.
    EXPECT_EQ(t->GetSelStart(), 0);
    EXPECT_EQ(t->GetSelEnd(), 0);
    EXPECT_EQ(t->GetCaretPos(), 0);
    for (const TCharData& r : t->GetCharData())
        EXPECT_EQ(r.styleFlags & CharStyle::Selected, 0u);
}

TEST_F(TextCommands, EachStyleCommandSetsAndClearsItsOwnStyle)
{
    struct Case {
        Command set;
        Command clear;
        uint32_t mask;
        const char* tag;
    };
    // The masks are written as numbers rather than constants, so a change to the value of any of
    // these style bits fails here.
    const Case cases[] = {
        {&TStorageObjectText::SetBold, &TStorageObjectText::ClearBold, 0x1, "B"},
        {&TStorageObjectText::SetItalic, &TStorageObjectText::ClearItalic, 0x2, "I"},
        {&TStorageObjectText::SetUnderline, &TStorageObjectText::ClearUnderline, 0x4, "U"},
        {&TStorageObjectText::SetTeletype, &TStorageObjectText::ClearTeletype, 0x8, "TT"},
        {&TStorageObjectText::SetEmphasis, &TStorageObjectText::ClearEmphasis, 0x200, "EM"},
        {&TStorageObjectText::SetCitation, &TStorageObjectText::ClearCitation, 0x400, "CITE"},
        {&TStorageObjectText::SetStrong, &TStorageObjectText::ClearStrong, 0x800, "STRONG"},
        {&TStorageObjectText::SetCode, &TStorageObjectText::ClearCode, 0x1000, "CODE"},
        {&TStorageObjectText::SetSample, &TStorageObjectText::ClearSample, 0x2000, "SAMP"},
        {&TStorageObjectText::SetKeyboard, &TStorageObjectText::ClearKeyboard, 0x4000, "KBD"},
        {&TStorageObjectText::SetVariable, &TStorageObjectText::ClearVariable, 0x8000, "VAR"},
        {&TStorageObjectText::SetDefinition, &TStorageObjectText::ClearDefinition, 0x10000, "DFN"},
        {&TStorageObjectText::SetBlink, &TStorageObjectText::ClearBlink, 0x20000000, "BLINK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        view_.page.GetChildren().clear();
        // An address block has a bit of its own in every record, which setting and clearing a
        // character style must leave in place.
        TStorageObjectText* t = AddText(TextKind::Address);
        Append(*t, "xy");
        Layout(*t, Left, Right);
        Select(*t, 0, 1);
        (t->*c.set)();
        // The selection outlives the command, so its mark is taken out before comparing. That is
        // also why the clearing command below needs no new selection.
        EXPECT_EQ(t->GetCharData()[0].styleFlags & ~CharStyle::Selected, c.mask | CharStyle::AddressBlock);
        EXPECT_EQ(t->GetCharData()[1].styleFlags, CharStyle::AddressBlock);
        const std::string tag = c.tag;
        EXPECT_EQ(Html(*t), "<ADDRESS><" + tag + ">x</" + tag + ">y\n</ADDRESS>\n");
        (t->*c.clear)();
        EXPECT_EQ(t->GetCharData()[0].styleFlags & ~CharStyle::Selected, CharStyle::AddressBlock);
    }
}

TEST_F(TextCommands, PlainSelectionKeepsOnlyTheBlocksBitAndTheMark)
{
    TStorageObjectText* t = AddText(TextKind::Address);
    Append(*t, "ab", CharStyle::Bold | CharStyle::Code, SizeCode::Larger + 2);
    Layout(*t, Left, Right);
    // Without a selection the command must not fall back on the character at the caret or the
    // whole block.
    t->MakePlain();
    EXPECT_EQ(t->GetCharData()[0].styleFlags, CharStyle::Bold | CharStyle::Code | CharStyle::AddressBlock)
        << "nothing selected: nothing changes";

    Select(*t, 0, 2);
    t->MakePlain();
    for (int i = 0; i < 2; ++i) {
        // The styles go but the mark stays, so the same range is still selected and can take
        // another command. The block bit belongs to the kind and is kept too.
        EXPECT_EQ(t->GetCharData()[size_t(i)].styleFlags, CharStyle::AddressBlock | CharStyle::Selected);
        EXPECT_EQ(t->GetCharData()[size_t(i)].sizeCode, SizeCode::None);
    }
    EXPECT_EQ(Html(*t), "<ADDRESS>ab\n</ADDRESS>\n");
}

TEST_F(TextCommands, PaintingTheCurrentBlockKeepsItsSelection)
{
    TStorageObjectText* t = Start(TextKind::Paragraph);
    // This makes the text the current block; the fixture's Select on the next line then marks both
    // characters through the keyboard.
    t->Select();
    Select(*t, 0, 2);
    std::unique_ptr<TDC> dc = view_.GetClientDC();
    view_.page.Paint(*dc, TRect(0, 0, 300, 200));
    // A selection is held twice, as two ends and as a mark in each record. Painting must leave
    // both, or they would disagree about what is selected.
    EXPECT_EQ(t->GetSelStart(), 0);
    EXPECT_EQ(t->GetSelEnd(), 2);
    EXPECT_TRUE(t->GetCharData()[1].styleFlags & CharStyle::Selected);
}

} // namespace
