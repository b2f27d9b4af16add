// The character store: records read back the same whatever the number of distinct records (the
// index of a position widens as the table grows), and each element and link it owns is deleted
// once, in text order.
#include <string>
#include <vector>

#include "tests/text/text_fixture.h"
#include "text/text_store.h"

namespace {

TCharData Flags(uint32_t flags)
{
    return TCharData(nullptr, nullptr, 0, 0, flags);
}

// The characters and records a store should hold, trailing blank included.
struct TModel {
    std::string chars = " ";
    std::vector<TCharData> records{Flags(0)};

    void Insert(size_t at, const std::string& more, const std::vector<TCharData>& with)
    {
        chars.insert(at, more);
        records.insert(records.begin() + std::ptrdiff_t(at), with.begin(), with.end());
    }
    void Erase(size_t start, size_t end)
    {
        chars.erase(start, end - start);
        records.erase(records.begin() + std::ptrdiff_t(start), records.begin() + std::ptrdiff_t(end));
    }
};

void ExpectHolds(const TTextStore& store, const TModel& model)
{
    ASSERT_EQ(store.Chars(), model.chars);
    const TCharRecords& records = store.Records();
    ASSERT_EQ(records.size(), model.records.size());
    for (size_t i = 0; i < model.records.size(); ++i) {
        ASSERT_EQ(records[i], model.records[i]) << "at " << i;
        size_t end = i + 1;
        while (end < model.records.size() && model.records[end] == model.records[i])
            ++end;
        ASSERT_EQ(records.RunEnd(i), end) << "at " << i;
    }
}

// count characters, each with its own record, the first with flags from.
std::vector<TCharData> Distinct(size_t count, uint32_t from)
{
    std::vector<TCharData> records;
    for (size_t i = 0; i < count; ++i)
        records.push_back(Flags(from + uint32_t(i)));
    return records;
}

void InsertBoth(TTextStore& store, TModel& model, size_t at, const std::vector<TCharData>& records)
{
    const std::string chars(records.size(), 'x');
    store.Insert(int(at), chars, records);
    model.Insert(at, chars, records);
}

// Around the table sizes where an index needs one byte more: 1, 256 and 65536 records.
TEST(TextStore, RecordsReadBackAcrossEveryIndexWidth)
{
    for (size_t distinct : {0u, 1u, 255u, 256u, 65535u, 65536u}) {
        SCOPED_TRACE(distinct);
        TTextStore store(Flags(0));
        TModel model;
        InsertBoth(store, model, 0, Distinct(distinct, 1));
        ExpectHolds(store, model);

        // Runs of an old record and of a new one in the middle, a character at a time at the end.
        const size_t middle = distinct / 2;
        store.Insert(int(middle), "ab", Flags(1));
        model.Insert(middle, "ab", {Flags(1), Flags(1)});
        store.Insert(int(middle), "cd", Flags(0xF0000));
        model.Insert(middle, "cd", {Flags(0xF0000), Flags(0xF0000)});
        for (const char c : std::string("efg")) {
            store.Append(c, Flags(2));
            model.Insert(model.chars.size() - 1, std::string(1, c), {Flags(2)});
        }
        ExpectHolds(store, model);

        const size_t start = model.chars.size() / 3;
        const size_t end = 2 * model.chars.size() / 3;
        EXPECT_TRUE(store.Erase(int(start), int(end)).empty());
        model.Erase(start, end);
        ExpectHolds(store, model);

        store.Restyle(0, store.Length() + 1, 0, CharStyle::Selected);
        for (TCharData& r : model.records)
            r.styleFlags |= CharStyle::Selected;
        ExpectHolds(store, model);
    }
}

// Runs shorter and longer than the eight bytes of indexes looked at together, in every index
// width: each ends where its record changes, also in the middle of those eight bytes.
TEST(TextStore, LongRunsEndWhereTheirRecordChangesInEveryIndexWidth)
{
    for (size_t distinct : {2u, 300u, 70000u}) {
        SCOPED_TRACE(distinct);
        TTextStore store(Flags(0));
        TModel model;
        InsertBoth(store, model, 0, Distinct(distinct, 1));
        uint32_t flags = 0xF0000;
        for (size_t length : {1u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 33u, 2u}) {
            const std::string chars(length, 'r');
            store.Insert(store.Length(), chars, Flags(++flags));
            model.Insert(model.chars.size() - 1, chars, std::vector<TCharData>(length, Flags(flags)));
        }
        // The same record again after a different one: a run of it does not reach back.
        store.Insert(store.Length(), std::string(12, 's'), Flags(1));
        model.Insert(model.chars.size() - 1, std::string(12, 's'), std::vector<TCharData>(12, Flags(1)));
        ExpectHolds(store, model);
    }
}

// Runs appended at the end, as the reader adds them: of the last record, of an old one and of a
// new one, which widens the index at 256 and 65536 records.
TEST(TextStore, RunsAppendedAtTheEndReadBackAcrossEveryIndexWidth)
{
    for (size_t distinct : {0u, 1u, 254u, 255u, 65534u, 65535u}) {
        SCOPED_TRACE(distinct);
        TTextStore store(Flags(0));
        TModel model;
        InsertBoth(store, model, 0, Distinct(distinct, 1));
        const struct {
            const char* chars;
            uint32_t flags;
        } runs[] = {{"ab", uint32_t(distinct)}, {"cde", 0}, {"fghi", 0xF0000}, {"j", 0xF0000}, {"kl", 0xF0001}};
        for (const auto& run : runs) {
            store.Insert(store.Length(), run.chars, Flags(run.flags));
            const std::string chars = run.chars;
            model.Insert(model.chars.size() - 1, chars, std::vector<TCharData>(chars.size(), Flags(run.flags)));
        }
        ExpectHolds(store, model);
    }
}

// The string grows many times after its records need an index, by runs and single characters
// at the end and in the middle: the index grows with it.
TEST(TextStore, RecordsReadBackWhileTheStringGrowsAfterTheIndexWidens)
{
    TTextStore store(Flags(0));
    TModel model;
    for (int i = 0; i < 400; ++i) {
        const std::string run(size_t(1 + i % 7), char('a' + i % 26));
        const TCharData record = Flags(uint32_t(i % 3));
        const size_t at = i % 4 == 0 ? model.chars.size() / 2 : model.chars.size() - 1;
        if (run.size() == 1 && at == model.chars.size() - 1)
            store.Append(run[0], record);
        else
            store.Insert(int(at), run, record);
        model.Insert(at, run, std::vector<TCharData>(run.size(), record));
    }
    ExpectHolds(store, model);
}

// The store's own characters go in again, at the end and inside, while the string grows out of
// the room they lie in.
TEST(TextStore, ItsOwnCharactersGoInAgainWhileItGrows)
{
    TTextStore store(Flags(0));
    TModel model;
    store.Insert(0, "abcdefg", Flags(1));
    model.Insert(0, "abcdefg", std::vector<TCharData>(7, Flags(1)));
    for (int i = 0; i < 6; ++i) {
        const std::string_view own = std::string_view(store.Chars()).substr(0, store.Chars().size() - 1);
        const std::string copy(own);
        const size_t at = i % 2 == 0 ? model.chars.size() - 1 : 3;
        if (i % 3 == 0)
            store.Append(own, Flags(1));
        else if (i % 3 == 1)
            store.Insert(int(at), own, Flags(2));
        else
            store.Insert(int(at), own, std::vector<TCharData>(own.size(), Flags(3)));
        model.Insert(i % 3 == 0 ? model.chars.size() - 1 : at, copy,
                     std::vector<TCharData>(copy.size(), Flags(uint32_t(1 + i % 3))));
    }
    ExpectHolds(store, model);
}

// Giving back the room past the characters keeps every record, whatever the index's width, and
// the text grows again afterwards: short texts go back into the string itself.
TEST(TextStore, RecordsReadBackAfterTheRoomIsGivenBackAndTheTextGrowsAgain)
{
    for (size_t distinct : {0u, 3u, 300u, 70000u}) {
        SCOPED_TRACE(distinct);
        TTextStore store(Flags(0));
        TModel model;
        InsertBoth(store, model, 0, Distinct(distinct, 1));
        for (int i = 0; i < 40; ++i) {
            store.Append('a', Flags(uint32_t(i % 2)));
            model.Insert(model.chars.size() - 1, "a", {Flags(uint32_t(i % 2))});
        }
        EXPECT_TRUE(store.Erase(0, store.Length() - 5).empty());
        model.Erase(0, model.chars.size() - 6);
        store.ShrinkToFit();
        ExpectHolds(store, model);
        InsertBoth(store, model, 2, Distinct(100, 0x100));
        store.Insert(store.Length(), "tail", Flags(7));
        model.Insert(model.chars.size() - 1, "tail", std::vector<TCharData>(4, Flags(7)));
        store.ShrinkToFit();
        ExpectHolds(store, model);
    }
}

// A trim leaves a short table's records without room past them: records joining afterwards find
// the room full, also where the table gets its hash index, at sixteen records.
TEST(TextStore, RecordsJoinAfterATrimWhateverTheTableHeld)
{
    for (size_t distinct : {1u, 2u, 3u, 4u, 5u, 14u, 15u, 16u, 17u}) {
        SCOPED_TRACE(distinct);
        TTextStore store(Flags(0));
        TModel model;
        InsertBoth(store, model, 0, Distinct(distinct, 1));
        for (int i = 0; i < 30; ++i) {
            store.Append('a', Flags(1));
            model.Insert(model.chars.size() - 1, "a", {Flags(1)});
        }
        store.ShrinkToFit();
        ExpectHolds(store, model);
        InsertBoth(store, model, 1, Distinct(3, 0x100));
        InsertBoth(store, model, model.chars.size() - 1, Distinct(20, 0x200));
        ExpectHolds(store, model);
    }
}

// A finished text holds little room past its characters: a character added after the trim, or a
// text joined to it, grows it to twice its room at most, whatever room a text being read gets.
TEST(TextStore, AFinishedTextGrowsToTwiceItsRoomAtMost)
{
    for (size_t length : {20u, 100u, 300u}) {
        SCOPED_TRACE(length);
        for (const bool join : {false, true}) {
            TTextStore store(Flags(0));
            for (size_t i = 0; i < length; i += 5)
                store.Append(std::string_view("abcde").substr(0, std::min<size_t>(5, length - i)), Flags(uint32_t(i % 2)));
            store.ShrinkToFit();
            const size_t room = store.Chars().capacity();
            ASSERT_EQ(room, length + 1);
            if (join) {
                TTextStore other(Flags(0));
                other.Append("xyz", Flags(0));
                store.TakeFrom(other);
            } else {
                store.Append('x', Flags(1));
            }
            EXPECT_LE(store.Chars().capacity(), 2 * room);
        }
    }
}

TEST(TextStore, ATextOfOneRecordWidensWhenItsCharactersAreRestyled)
{
    TTextStore store(Flags(0));
    TModel model;
    for (int i = 0; i < 1000; ++i) {
        store.Append('a', Flags(0));
        model.Insert(model.chars.size() - 1, "a", {Flags(0)});
    }
    store.Restyle(500, 501, 0, CharStyle::Bold);
    model.records[500] = Flags(CharStyle::Bold);
    ExpectHolds(store, model);

    InsertBoth(store, model, 10, Distinct(300, 0x100));
    ExpectHolds(store, model);
    InsertBoth(store, model, 700, Distinct(70000, 0x10000));
    ExpectHolds(store, model);
}

TEST(TextStore, JoiningTextsOfDifferentWidthsKeepsEveryRecord)
{
    const struct {
        size_t into;
        size_t from;
    } rows[] = {{0, 300}, {300, 0}, {1, 70000}, {70000, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.into) + " into, " + std::to_string(row.from) + " from");
        TTextStore into(Flags(0));
        TModel into_model;
        InsertBoth(into, into_model, 0, Distinct(row.into, 1));
        TTextStore from(Flags(7));
        TModel from_model;
        from_model.records = {Flags(7)};
        InsertBoth(from, from_model, 0, Distinct(row.from, 0x40000));
        // Characters of the blank's record too, which is the first in from's table.
        from.Insert(0, "zz", Flags(7));
        from_model.Insert(0, "zz", {Flags(7), Flags(7)});

        into.TakeFrom(from);
        const size_t moved = from_model.chars.size() - 1;
        into_model.Insert(into_model.chars.size() - 1, from_model.chars.substr(0, moved),
                          std::vector<TCharData>(from_model.records.begin(), from_model.records.end() - 1));
        ExpectHolds(into, into_model);
        TModel left;
        left.records = {Flags(7)};
        ExpectHolds(from, left);
    }
}

class TextStoreOwnership : public testing::Test {
protected:
    std::unique_ptr<TStorageObject> Named(const char* name, int kind = ElementKind::Anchor)
    {
        return std::make_unique<ElementDouble>(nullptr, kind, "", "", log_, name);
    }
    TStorageObject* Embed(TTextStore& store, const char* name, TStorageObject* anchor = nullptr)
    {
        return store.Embed(store.Length(), TextChar::Embedded, Named(name, ElementKind::Image),
                           TCharData(nullptr, anchor, 0, 0, 0));
    }
    static void Append(TTextStore& store, const char* chars, TStorageObject* anchor)
    {
        store.Insert(store.Length(), chars, TCharData(nullptr, anchor, 0, 0, 0));
    }

    DoubleLog log_;
};

TEST_F(TextStoreOwnership, ElementsGoFirstThenLinksEachInTextOrderThenWhatNoCharacterHolds)
{
    {
        TTextStore store(Flags(0));
        TStorageObject* unheld = store.Adopt(Named("unheld"));
        TStorageObject* second = store.Adopt(Named("second link"));
        TStorageObject* first = store.Adopt(Named("first link"));
        Append(store, "ab", first);
        Embed(store, "first element", second);
        Append(store, "c", second);
        Append(store, "d", nullptr);
        Embed(store, "second element");
        Append(store, "e", first);
        EXPECT_EQ(unheld->GetKind(), ElementKind::Anchor);
    }
    EXPECT_EQ(log_.deleted, (std::vector<std::string> {"first element", "second element", "first link",
                                                       "second link", "unheld"}));
}

// Links given in another order than the text meets them, met again after others, split into runs
// by their styles, and one given between them that no character holds.
TEST_F(TextStoreOwnership, ManyLinksGoInTheOrderTheTextFirstMeetsEach)
{
    {
        TTextStore store(Flags(0));
        TStorageObject* c = store.Adopt(Named("c"));
        TStorageObject* a = store.Adopt(Named("a"));
        store.Adopt(Named("unheld"));
        TStorageObject* b = store.Adopt(Named("b"));
        TStorageObject* d = store.Adopt(Named("d"));
        Append(store, "x", a);
        store.Insert(store.Length(), "y", TCharData(nullptr, a, 0, 0, CharStyle::Bold));
        Append(store, "x", b);
        Append(store, "x", a);
        Embed(store, "element", c);
        Append(store, "x", d);
        Append(store, "x", b);
        Append(store, "x", c);
    }
    EXPECT_EQ(log_.deleted, (std::vector<std::string> {"element", "a", "b", "c", "d", "unheld"}));
}

TEST_F(TextStoreOwnership, ErasingManyLetsGoOfEachOnceAndKeepsTheRest)
{
    {
        TTextStore store(Flags(0));
        std::vector<TStorageObject*> links;
        for (const char* name : {"link 0", "link 1", "link 2", "link 3"})
            links.push_back(store.Adopt(Named(name)));
        for (TStorageObject* link : links) {
            Append(store, "ab", link);
            Embed(store, "element", link);
        }
        // Through the middle of link 0 to the middle of link 3: links 1 and 2 and three elements go.
        TTextStore::TReleased released = store.Erase(1, 10);
        EXPECT_EQ(released.size(), 3u);
        released.clear();
        EXPECT_EQ(log_.deleted, (std::vector<std::string> {"link 1", "link 2", "element", "element",
                                                           "element"}));
        EXPECT_EQ(store.Chars(), "ab\x1b ");
        EXPECT_EQ(store.Record(0).anchor, links[0]);
        EXPECT_EQ(store.Record(1).anchor, links[3]);
        EXPECT_EQ(store.Record(2).anchor, links[3]);
        log_.deleted.clear();

        // The link over what is left is still held: covering part of it keeps it.
        store.SetAnchor(1, 2, nullptr);
        EXPECT_TRUE(log_.deleted.empty());
    }
    EXPECT_EQ(log_.deleted, (std::vector<std::string> {"element", "link 0", "link 3"}));
}

TEST_F(TextStoreOwnership, JoiningMovesWhatTheCharactersHoldAndLeavesWhatTheyDoNot)
{
    auto into = std::make_unique<TTextStore>(Flags(0));
    auto from = std::make_unique<TTextStore>(Flags(0));
    Append(*into, "a", into->Adopt(Named("into's link")));
    from->Adopt(Named("unheld"));
    TStorageObject* link = from->Adopt(Named("moved link"));
    Append(*from, "b", link);
    Embed(*from, "moved element", link);

    into->TakeFrom(*from);
    from.reset();
    EXPECT_EQ(log_.deleted, std::vector<std::string> {"unheld"});
    into.reset();
    EXPECT_EQ(log_.deleted, (std::vector<std::string> {"unheld", "moved element", "into's link", "moved link"}));
}

} // namespace
