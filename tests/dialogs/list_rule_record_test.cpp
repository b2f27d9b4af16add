// The list and rule dialogs' record logic on elements read from pages: what the dialogs show, how
// the list's buttons carry the start value, and what OK writes.
#include <gtest/gtest.h>

#include "dialogs/list_record.h"
#include "dialogs/rule_record.h"
#include "model/storage_object_hr.h"
#include "platform/path.h"
#include "tests/dialogs/page_fixture.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"

using ListRecordTest = PageTest;
using RuleRecordTest = PageTest;

TEST_F(ListRecordTest, ALetterListShowsItsStartAndCarriesItToRomanNumerals)
{
    // START=3 is shown as the third letter, and TYPE=A makes it a capital one.
    Open("<OL TYPE=A START=3><LI>one<LI>two</OL>");
    TListRecord record(&Nth<TStorageObjectList>());
    EXPECT_EQ(record.Button(), ListControl::Alphabetic);
    EXPECT_TRUE(record.Capitalize());
    EXPECT_EQ(record.letter, "C");
    // Choose moves the start value to the new button's edit and empties the old one. The letter C
    // becomes "3", because the Roman edit holds digits and not numerals.
    record.Choose(ListControl::Roman);
    EXPECT_TRUE(record.RomanEnabled());
    EXPECT_FALSE(record.LetterEnabled());
    EXPECT_EQ(record.letter, "");
    EXPECT_EQ(record.roman, "3");
    // The way back converts the edited number: 12 is the twelfth letter, L.
    record.roman = "12";
    record.Choose(ListControl::Alphabetic);
    EXPECT_EQ(record.letter, "L");
    // Changing the case rewrites the letter on display but must not touch the start value behind
    // it.
    record.SetCapitalizeAlpha(false);
    EXPECT_EQ(record.letter, "l");
    EXPECT_EQ(record.StartValue(), 12);
}

TEST_F(ListRecordTest, LetterStartsOutsideTheAlphabetStillShowALetter)
{
    // Starts past 26 wrap round, so 27 shows a and 28 shows b; zero and negative starts show the
    // first letter. Store then writes the number of the letter shown, so START=28 becomes 2 even
    // if nobody edits it.
    struct {
        const char* list;
        const char* shown;
        int stored;
    } cases[] = {
        { "<OL TYPE=A START=0>", "A", 1 },
        { "<OL TYPE=a START=27>", "a", 1 },
        { "<OL TYPE=a START=28>", "b", 2 },
        { "<OL TYPE=A START=-5>", "A", 1 },
        { "<OL TYPE=a>", "", -1 },  // no START: nothing shown, nothing written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Open(std::string(c.list) + "<LI>one</OL>");
        TStorageObjectList& list = Nth<TStorageObjectList>();
        TListRecord record(&list);
        EXPECT_EQ(record.letter, c.shown);
        EXPECT_TRUE(record.Store());
        EXPECT_EQ(list.GetStart(), c.stored);
    }
}

TEST_F(ListRecordTest, TheCircleButtonKeepsTheRoundMarkerTheListWasReadWith)
{
    // One button stands for three states of the list: circle, disc and no TYPE at all. Store has
    // to write back the one that was read and not settle on a single marker.
    struct {
        const char* list;
        int style;
    } cases[] = {
        { "<UL TYPE=CIRCLE>", ListValue::Circle },
        { "<UL TYPE=DISC>", ListValue::Disc },
        { "<UL>", ListValue::Unset },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Open(std::string(c.list) + "<LI>one</UL>");
        TStorageObjectList& list = Nth<TStorageObjectList>();
        TListRecord record(&list);
        // The button is chosen only when the record did not already select it, so the rows work
        // whichever button the record opens with.
        if (record.Button() != ListControl::Circle)
            record.Choose(ListControl::Circle);
        EXPECT_TRUE(record.Store());
        EXPECT_EQ(list.GetBulletStyle(), c.style);
        EXPECT_EQ(list.GetListType(), ListValue::Unordered);
    }
}

TEST_F(ListRecordTest, EachButtonWritesItsListTypeStartAndItems)
{
    struct {
        int button;
        // A pointer to a member lets each row name the edit it types into; it is null for the
        // buttons without a start value.
        std::string TListRecord::*edit;  // the button's start edit, if any
        std::string start;               // typed into it
        // A start of -1 means none is written, which is expected for an empty number edit as well
        // as for the unordered and definition lists. The letter "d" is stored as 4 and its small
        // case selects LowerAlpha.
        int style, type, start_written, item;
    } cases[] = {
        { ListControl::Numbers, &TListRecord::number, "", ListValue::Arabic, ListValue::Ordered, -1,
          ListItemType::Item },
        { ListControl::Numbers, &TListRecord::number, "7", ListValue::Arabic, ListValue::Ordered, 7,
          ListItemType::Item },
        { ListControl::Roman, &TListRecord::roman, "4", ListValue::LowerRoman, ListValue::Ordered, 4,
          ListItemType::Item },
        { ListControl::Alphabetic, &TListRecord::letter, "d", ListValue::LowerAlpha, ListValue::Ordered, 4,
          ListItemType::Item },
        { ListControl::Square, nullptr, "", ListValue::Square, ListValue::Unordered, -1, ListItemType::Item },
        { ListControl::NoBullet, nullptr, "", ListValue::Unset, ListValue::Definition, -1, ListItemType::Term },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh unordered list for each row keeps the result from depending on the type an
        // earlier row stored.
        Open("<UL><LI>one<LI>two</UL>");
        TStorageObjectList& list = Nth<TStorageObjectList>();
        TListRecord record(&list);
        record.Choose(c.button);
        // The edit is filled after Choose, because Choose itself sets the start edits and would
        // overwrite a value typed before it.
        if (c.edit)
            record.*c.edit = c.start;
        ASSERT_TRUE(record.Store());
        EXPECT_EQ(list.GetBulletStyle(), c.style);
        EXPECT_EQ(list.GetListType(), c.type);
        EXPECT_EQ(list.GetStart(), c.start_written);
        // Store changes the items along with the list: NoBullet makes a definition list, whose
        // items must become terms.
        for (TStorageObjectListItem* item : All<TStorageObjectListItem>())
            EXPECT_EQ(item->GetItemType(), c.item);
    }
}

TEST_F(ListRecordTest, ABulletFileMustExistAndIsTakenFromThePagesFolder)
{
    // The file is put in the page's folder first, because Store checks that the typed bullet
    // exists. The name is typed without a folder and has to be found there.
    dir_.Write("dot.gif", "GIF89a");
    Open("<UL><LI>one</UL>");
    TStorageObjectList& list = Nth<TStorageObjectList>();
    TListRecord record(&list);
    record.Choose(ListControl::FromLibrary);
    EXPECT_TRUE(record.BulletEnabled());
    record.bullet = "missing.gif";
    // A missing file stops Store before it changes the list. The record stays usable, so the same
    // one is corrected and stored again below.
    EXPECT_FALSE(record.Store());
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "Unable to find bullet image file.");
    EXPECT_EQ(Headless().Boxes()[0].caption, "List Properties");
    EXPECT_EQ(list.GetListType(), ListValue::Unordered) << "the list stays as it was";

    record.bullet = "dot.gif";
    // An empty spacing is stored as 0 here, not as -1 like an empty start value.
    record.hspace = "";
    EXPECT_TRUE(record.Store());
    EXPECT_EQ(list.GetBulletFile(), dir_.File("dot.gif"));
    EXPECT_EQ(list.GetBulletHSpace(), 0);
    EXPECT_EQ(list.GetBulletStyle(), ListValue::LibraryBullet);
    // A list with picture bullets is kept as a definition list; the LibraryBullet style tells it
    // from the NoBullet case.
    EXPECT_EQ(list.GetListType(), ListValue::Definition);
}

TEST_F(RuleRecordTest, APlainRuleShowsAndStoresItsValues)
{
    // The length is shown as a bare "50"; the percent sign is held apart as the unit, which must
    // survive Store although the record's length is never edited here.
    Open("<HR SIZE=4 WIDTH=50% ALIGN=RIGHT NOSHADE>");
    TStorageObjectHR& rule = Nth<TStorageObjectHR>();
    TRuleRecord record = TRuleRecord::Of(rule);
    EXPECT_EQ(record.thickness, "4");
    EXPECT_EQ(record.length, "50");
    EXPECT_EQ(record.align, RuleControl::Right);
    EXPECT_EQ(record.fill, RuleControl::Solid);

    // Emptying the thickness means unset: the rule holds -1 and the saved page must not contain a
    // SIZE attribute.
    record.thickness = "";
    record.align = RuleControl::Center;
    record.fill = RuleControl::Engraved;
    record.Store(rule);
    EXPECT_EQ(rule.GetRuleSize(), -1);
    EXPECT_EQ(rule.GetRuleWidth(), 50);
    EXPECT_EQ(rule.GetWidthUnit(), RuleValue::Percent);
    EXPECT_EQ(rule.GetAlign(), RuleValue::Center);
    EXPECT_EQ(rule.GetShade(), RuleValue::Engraved);
    const std::string page = Saved();
    EXPECT_EQ(page.find("SIZE"), std::string::npos) << page;
}

TEST_F(RuleRecordTest, APictureRuleTakesATypedFileFromThePagesFolderWithItsCase)
{
    Open("<HR>");
    TStorageObjectHR& rule = Nth<TStorageObjectHR>();
    TRuleImageRecord record = TRuleImageRecord::Of(rule);
    EXPECT_EQ(record.file, "");
    EXPECT_EQ(record.width, "");
    // Relative names are joined to the page's folder: backslashes become slashes, "." is dropped
    // and ".." climbs one folder, while the case of "Big.GIF" stays. An absolute path is kept as
    // typed, and a URL is split into host and path.
    struct {
        const char* typed;
        std::string held;
    } cases[] = {
        { "Rules\\Big.GIF", dir_.File("Rules/Big.GIF") },
        { "../up/./line.gif", PathFolder(dir_.Path()) + "up/line.gif" },
        { "/srv/rules/line.gif", "/srv/rules/line.gif" },
        { "http://example.com/line.gif", "example.com/line.gif" },  // host and path of the URL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The same record and rule go through all rows, so each Store must replace the picture
        // left by the row before.
        record.file = c.typed;
        record.width = "5";
        record.Store(rule);
        // This stops the test on a null picture, since the next check dereferences it.
        ASSERT_NE(rule.GetImage(), nullptr);
        // Host and path are joined with a slash only when there is a host, so local files and URLs
        // can be compared with one string, such as "example.com/line.gif".
        EXPECT_EQ(rule.GetImage()->GetHost() + (rule.GetImage()->GetHost().empty() ? "" : "/") +
                      rule.GetImage()->GetPath(),
                  c.held);
        EXPECT_EQ(rule.GetRuleWidth(), 5);
    }
}
