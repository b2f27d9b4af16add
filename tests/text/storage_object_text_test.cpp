// The character record and the text block's data: construction per kind and ownership of what the
// records name.
#include <algorithm>

#include "tests/text/text_fixture.h"

namespace {

TEST(CharData, EqualityCountsThePointersSameStyleDoesNot)
{
    TCharData a(nullptr, nullptr, 131, 4, CharStyle::Bold);
    TCharData b = a;
    // The address is only compared, never followed, so any non-null value serves. SameStyle stays
    // true because it leaves the link out, while == sees it and fails until the pointer is null
    // again.
    b.anchor = reinterpret_cast<TStorageObject*>(&a);
    EXPECT_TRUE(a.SameStyle(b));
    EXPECT_NE(a, b);
    b.anchor = nullptr;
    EXPECT_EQ(a, b);

    // Each row departs from the first record in one field alone: 131 to 132, 4 to -4, or Selected
    // added to Bold. The selection mark therefore counts as style, and a selected character does
    // not match its unselected neighbour.
    struct {
        const char* what;
        TCharData other;
    } const different[] = {
        {"size code", TCharData(nullptr, nullptr, 132, 4, CharStyle::Bold)},
        {"size delta", TCharData(nullptr, nullptr, 131, -4, CharStyle::Bold)},
        {"flags", TCharData(nullptr, nullptr, 131, 4, CharStyle::Bold | CharStyle::Selected)},
    };
    for (const auto& row : different) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(a.SameStyle(row.other));
        EXPECT_NE(a, row.other);
    }
}

TEST(CharData, FromAPointerCopiesOrZeroes)
{
    const TCharData full(nullptr, nullptr, 65, 12, CharStyle::Italic);
    EXPECT_EQ(TCharData(&full), full);
    // The cast gives the null its type, so the constructor taking a pointer is the one under test.
    // Null is valid input and gives the default record.
    EXPECT_EQ(TCharData(static_cast<const TCharData*>(nullptr)), TCharData());

    // The record starts filled so that assigning null has to overwrite every field; a version that
    // merely returned on null would leave 65, 12 and Italic behind.
    TCharData r = full;
    r = static_cast<const TCharData*>(nullptr);
    EXPECT_EQ(r, TCharData());
    r = &full;
    EXPECT_EQ(r, full);
}

using TextModel = TextTest;

TEST_F(TextModel, NewTextOfEveryKindHoldsOneBlankWithTheKindsRecord)
{
    // Points in the description cannot be worked out from the delta: kinds 0 and 9 both have delta
    // 0, yet say 12 and 10 point. Only kinds 2, 3 and 4 carry a block bit, and only some of the
    // heading kinds 5 to 10 a delta.
    struct {
        int kind;
        int8_t delta;
        uint32_t bits;
        const char* description;
    } const rows[] = {
        {0, 0, 0, "Text, 12 point"},
        {1, 0, 0, "Text"},
        {2, 0, CharStyle::IndentedBlock, "Indented text"},
        {3, 0, CharStyle::PreformattedBlock, "Preformated Block"},
        {4, 0, CharStyle::AddressBlock, "Address Block"},
        {5, 16, 0, "Text, 24 point"},
        {6, 12, 0, "Text, 20 point"},
        {7, 8, 0, "Text, 18 point"},
        {8, 4, 0, "Text, 14 point"},
        {9, 0, 0, "Text, 10 point"},
        {10, -4, 0, "Text, 9 point"},
        {11, 0, 0, "Raw Text Block"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        TStorageObjectText t(nullptr, nullptr, row.kind);
        EXPECT_EQ(t.GetKind(), ElementKind::Text);
        EXPECT_EQ(t.GetStyle(), row.kind);
        EXPECT_EQ(t.GetString(), " ");
        // String and records run in parallel, one record to a character, so the single blank has
        // exactly one. That record already carries the delta and block bits of the kind.
        ASSERT_EQ(t.GetCharData().size(), 1u);
        EXPECT_EQ(t.GetCharData()[0], TCharData(nullptr, nullptr, 0, row.delta, row.bits));
        EXPECT_EQ(t.GetCaretPos(), 0);
        EXPECT_EQ(t.GetSelStart(), 0);
        EXPECT_EQ(t.GetSelEnd(), 0);
        // The spacers above, below, left and right of the block.
        EXPECT_EQ(t.GetPieces().size(), 4u);
        EXPECT_TRUE(t.GetChildren().empty());
        EXPECT_EQ(t.GetDescription("[%s]"), std::string("[") + row.description + "]");
    }
}

TEST_F(TextModel, CombineStylesComesFromTheSetting)
{
    // A new text is built after each change of the setting, so this pins the value taken by fresh
    // texts and says nothing about ones that already exist.
    settings.SetInt(AppKey::CombineStyles, 0);
    EXPECT_FALSE(TStorageObjectText(nullptr, nullptr, 1).GetCombineStyles());
    settings.SetInt(AppKey::CombineStyles, 1);
    EXPECT_TRUE(TStorageObjectText(nullptr, nullptr, 1).GetCombineStyles());
}

TEST_F(TextModel, DestructionDeletesEveryEmbeddedElementAndEveryAnchorOnce)
{
    {
        TStorageObjectText t(nullptr, nullptr, 1);
        ElementDouble* one_run = Double(t, ElementKind::Anchor, "<A>", "", "anchor over 2-5");
        // Six records name this link: the image at 6, "gh" at 7 and 8, and "ij" at 11 and 12 make
        // five of them in two runs. Deleting once per record, or once per run, would free it more
        // than once.
        ElementDouble* two_runs = Double(t, ElementKind::Anchor, "<A>", "", "anchor over two runs");
        Append(t, "ab");
        Append(t, "cdef", 0, 0, one_run);
        Embed(t, Double(t, ElementKind::Image, "<IMG>", "", "image"), 0, 0, two_runs);
        Append(t, "gh", 0, 0, two_runs);
        Append(t, " ");
        Embed(t, Double(t, ElementKind::LineBreak, "<BR>", "", "line break"));
        Append(t, "ij", 0, 0, two_runs);
        Embed(t, Double(t, ElementKind::FormField, "<INPUT>", "", "field"));
        // An anchor over the last visible character.
        ElementDouble* last = Double(t, ElementKind::Anchor, "<A>", "", "anchor at the end");
        Append(t, "k", 0, 0, last);
    }
    // Sorting makes the check independent of the order of deletion. Duplicates stay in the list,
    // so an element deleted twice still fails the comparison.
    std::vector<std::string> deleted = log_.deleted;
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string> {"anchor at the end", "anchor over 2-5",
                                                  "anchor over two runs", "field", "image",
                                                  "line break"}));
}

// What the records name lives exactly as long as a character holds it, whichever way the
// characters change: each link and element is deleted once, at the change that lets it go.
TEST_F(TextModel, ErasingAndRecoveringLetALinkGoWithItsLastCharacter)
{
    TStorageObjectText t(nullptr, nullptr, 1);
    ElementDouble* two_runs = Double(t, ElementKind::Anchor, "<A>", "", "two runs");
    Append(t, "ab", 0, 0, two_runs);
    Append(t, "-");
    Append(t, "cd", 0, 0, two_runs);
    Embed(t, Double(t, ElementKind::Image, "<IMG>", "", "image"), 0, 0, two_runs);

    // The end is exclusive: "a", "b" and "-" go, leaving "c", "d", the image and the closing
    // blank. The image thus moves from position 5 to 2, which the next erasure relies on.
    t.EraseChars(0, 3);
    EXPECT_TRUE(log_.deleted.empty()) << "the second run still holds the link";
    EXPECT_EQ(t.GetCharData()[0].anchor, two_runs);

    t.EraseChars(2, 3);
    EXPECT_EQ(log_.deleted, std::vector<std::string> {"image"});

    ElementDouble* other = Double(t, ElementKind::Anchor, "<A>", "", "other");
    // A new link is handed over as a unique_ptr. The next call passes a plain pointer, which is
    // accepted because the first character already holds that link.
    t.CoverWithLink(0, 1, std::unique_ptr<TStorageObject>(other));
    EXPECT_EQ(log_.deleted.size(), 1u) << "one character still holds the first link";
    t.CoverWithLink(1, 2, other);
    EXPECT_EQ(log_.deleted, (std::vector<std::string> {"image", "two runs"}));
    // Null takes the link off the range; the characters themselves stay.
    t.CoverWithLink(0, 2, nullptr);
    EXPECT_EQ(log_.deleted, (std::vector<std::string> {"image", "two runs", "other"}));
    EXPECT_EQ(t.GetString(), "cd ");
}

TEST_F(TextModel, ARecordNamesOnlyWhatTheTextHolds)
{
    TStorageObjectText t(nullptr, nullptr, 1);
    TStorageObjectText elsewhere(nullptr, nullptr, 1);
    ElementDouble* foreign = Double(elsewhere, ElementKind::Anchor, "<A>", "", "foreign");
    Append(elsewhere, "x", 0, 0, foreign);
    ElementDouble* element = Double(t, ElementKind::Image, "<IMG>", "", "not embedded");

    // Neither pointer is taken over: the image is not embedded in this text, and the link belongs
    // to another one. Bold shows that the rest of the record is still used.
    t.InsertChars(0, "ab", TCharData(element, foreign, 0, 0, CharStyle::Bold));
    EXPECT_EQ(t.GetCharData()[0], TCharData(nullptr, nullptr, 0, 0, CharStyle::Bold));
    t.CoverWithLink(0, 2, foreign);
    EXPECT_EQ(t.GetCharData()[1].anchor, nullptr);
    t.EraseChars(0, 2);
    EXPECT_TRUE(log_.deleted.empty());
    // The text never took this element, so the test still owns it. The foreign link needs no such
    // line, as its own text holds it.
    delete element;
}

TEST_F(TextModel, JoinedCharactersPassTheirElementsAndLinksToTheText)
{
    auto into = std::make_unique<TStorageObjectText>(nullptr, nullptr, 0);
    auto from = std::make_unique<TStorageObjectText>(nullptr, nullptr, 0);
    Append(*into, "a");
    ElementDouble* link = Double(*from, ElementKind::Anchor, "<A>", "", "link");
    Append(*from, "b", 0, 0, link);
    Embed(*from, Double(*from, ElementKind::LineBreak, "<BR>", "", "break"));

    // Both texts end in a blank, but the joined string has one: "a " and "b\r " give "ab\r ". The
    // source is left as a new text would be, with a lone blank.
    into->TakeCharsOf(*from);
    EXPECT_EQ(from->GetString(), " ");
    // The source goes first, to prove that it no longer owns what it passed on. The line break's
    // parent must have been changed by then, or it would point to a deleted text.
    from.reset();
    EXPECT_TRUE(log_.deleted.empty());
    EXPECT_EQ(into->GetString(), "ab\r ");
    EXPECT_EQ(into->GetCharData()[1].anchor, link);
    EXPECT_EQ(into->GetCharData()[2].element->GetParent(), into.get());
    into.reset();
    std::vector<std::string> deleted = log_.deleted;
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string> {"break", "link"}));
}

} // namespace
