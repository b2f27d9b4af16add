// Block-level elements read from pages: lists and their items, rules, tables with their rows and
// cells, forms; their attributes, what the table markup does between rows and cells, centring, the
// limit on nesting, and the pictures found beside the page.
#include <gtest/gtest.h>

#include <functional>

#include "model/column_widths.h"
#include "model/so_cell.h"
#include "model/so_table.h"
#include "model/storage_object_form.h"
#include "reader/parse.h"
#include "tests/reader/reader_fixture.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"

namespace {

// The tree below an element on one line: texts as their characters in quotes (a block's tag in
// front, "raw" for raw HTML), containers as their tag with their children in brackets (a table with
// its column count), "^" in front of what is centred.
std::string Tree(TStorageObject& container)
{
    static const char* const blocks[] = {"", "P", "BLOCKQUOTE", "PRE", "ADDRESS", "H1",
                                         "H2", "H3", "H4", "H5", "H6", "raw"};
    static const char* const lists[] = {"?", "OL", "UL", "DL"};
    static const char* const items[] = {"?", "LI", "DD", "DT"};
    std::string out;
    for (auto& child : container.GetChildren()) {
        if (!out.empty())
            out += ' ';
        if (child->GetKind() != ElementKind::Rule && child->IsCentered())
            out += '^';
        TStorageObject* e = child.get();
        if (auto* text = TStorageObject::AsText(e)) {
            out += blocks[text->GetStyle()];
            const std::string& s = text->GetString();
            out += '"';
            for (size_t i = 0; i + 1 < s.size(); ++i)
                out += s[i] == '\r' ? std::string("\\r") : std::string(1, s[i]);
            out += '"';
            continue;
        }
        if (TStorageObject::AsHR(e)) {
            out += "HR";
            continue;
        }
        if (auto* list = TStorageObject::AsList(e))
            out += lists[list->GetListType()];
        else if (auto* item = TStorageObject::AsListItem(e))
            out += items[item->GetItemType()];
        else if (auto* table = TStorageObject::AsTable(e))
            out += "TABLE" + std::to_string(table->GetColumns());
        else if (TStorageObject::AsCell(e))
            out += "TD";
        else if (TStorageObject::AsForm(e))
            out += "FORM";
        else
            out += "kind" + std::to_string(e->GetKind());
        out += "(" + Tree(*e) + ")";
    }
    return out;
}

// Every element's parent is the container that holds it.
void ExpectParents(TStorageObject& container)
{
    for (auto& child : container.GetChildren()) {
        EXPECT_EQ(child->GetParent(), &container) << Tree(container);
        ExpectParents(*child);
    }
}

size_t Depth(TStorageObject& element)
{
    size_t deepest = 0;
    for (auto& child : element.GetChildren())
        deepest = std::max(deepest, Depth(*child) + 1);
    return deepest;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct TreeCase {
    const char* html;
    const char* tree; // Tree of the root
};

template <class T> T* Nth(TStorageObject& container, size_t index)
{
    return dynamic_cast<T*>(container.GetChildren().at(index).get());
}

} // namespace

TEST_F(ReaderTest, BlockElementsNestAsTheirTagsDo)
{
    const TreeCase cases[] = {
        // Lists and items; DIR and MENU are unordered lists.
        {"<UL><LI>one<LI>two</UL>after", "UL(LI(\"one\") LI(\"two\")) \"after\""},
        {"<UL><LI>a</LI> <LI>b</LI></UL>", "UL(LI(\"a\") LI(\"b\"))"},
        {"<OL><LI>a<UL><LI>b</UL>c</OL>", "OL(LI(\"a\" UL(LI(\"b\")) \"c\"))"},
        {"<DIR><LI>x</DIR><MENU><LI>y</MENU>", "UL(LI(\"x\")) UL(LI(\"y\"))"},
        {"<DL><DT>t<DD>d</DL>", "DL(DT(\"t\") DD(\"d\"))"},
        {"<LI>alone</LI>", "LI(\"alone\")"},
        {"<UL>loose<LI>x</UL>", "UL(\"loose\" LI(\"x\"))"},
        // Rules.
        {"a<HR>b<HR SIZE=2>", "\"a\" HR \"b\" HR"},
        // Tables: the cells are the table's children; TH is a cell too.
        {"<TABLE><TR><TD>a<TD>b<TR><TD>c<TD>d</TABLE>", "TABLE2(TD(\"a\") TD(\"b\") TD(\"c\") TD(\"d\"))"},
        {"<TABLE><TR><TH>h</TH><TD>d</TD></TR></TABLE>", "TABLE2(TD(\"h\") TD(\"d\"))"},
        {"<TABLE><TD>a<TD>b</TABLE>", "TABLE2(TD(\"a\") TD(\"b\"))"},
        {"<TABLE></TABLE>x", "TABLE0() \"x\""},
        {"<TABLE><TR><TD>a<TD>b<TR><TD>c<TD>d<TD>e</TABLE>",
         "TABLE3(TD(\"a\") TD(\"b\") TD() TD(\"c\") TD(\"d\") TD(\"e\"))"},
        // A caption, comments, text and raw tags between rows or cells go before the table.
        {"<TABLE><CAPTION>cap</CAPTION><TR><!-- c --><TD>a</TD>stray <SPAN></TR></TABLE>",
         "\"cap\" raw\"<!-- c -->\" \"stray\" raw\" <SPAN>\" TABLE1(TD(\"a\"))"},
        {"<P>p</P><TABLE><TR><HR><UL><LI>l</UL><TD>a</TABLE>", "P\"p\" HR UL(LI(\"l\")) TABLE1(TD(\"a\"))"},
        // Row and cell tags end the levels inside a cell, and so does the table's end.
        {"<TABLE><TR><TD><UL><LI>a<TD>b</TABLE>", "TABLE2(TD(UL(LI(\"a\"))) TD(\"b\"))"},
        {"<TABLE><TR><TD><FORM>f</TR><TR><TD>g</TABLE>", "TABLE1(TD(FORM(\"f\")) TD(\"g\"))"},
        {"<TABLE><TR><TD><DL><DD>x</TABLE>y", "TABLE1(TD(DL(DD(\"x\")))) \"y\""},
        // Tables in tables: in a cell, or between rows, where they go before the outer table.
        {"<TABLE><TR><TD><TABLE><TR><TD>in</TABLE>out</TABLE>", "TABLE1(TD(TABLE1(TD(\"in\")) \"out\"))"},
        {"<TABLE><TR><TD>a</TD></TR><TABLE><CAPTION>c</CAPTION><TR><TD>b</TABLE></TABLE>",
         "\"c\" TABLE1(TD(\"b\")) TABLE1(TD(\"a\"))"},
        // Forms hold what they enclose.
        {"<FORM>a<UL><LI>b</UL></FORM>c", "FORM(\"a\" UL(LI(\"b\"))) \"c\""},
        // A pending CENTER centres lists, tables and forms, not what they hold, nor rules.
        {"<CENTER><UL><LI>a</UL><HR><TABLE><TR><TD>x</TABLE><FORM>f</FORM></CENTER><OL></OL>",
         "^UL(LI(\"a\")) HR ^TABLE1(TD(\"x\")) ^FORM(\"f\") OL()"},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        EXPECT_EQ(Tree(*root), c.tree);
        ExpectParents(*root);
    }
}

TEST_F(ReaderTest, WithoutParseTablesTableMarkupStaysRaw)
{
    settings.SetInt(AppKey::ParseTables, 0);
    auto root = Read("<TABLE BORDER=1><TR><TD>a</TD></TR></TABLE>");
    EXPECT_EQ(Tree(*root), "raw\"<TABLE BORDER=1><TR><TD>\" \"a\" raw\"</TD></TR></TABLE>\"");
}

TEST_F(ReaderTest, RuleAttributes)
{
    struct {
        const char* html;
        int size, width, unit, align, shade;
        const char* extra;
    } const cases[] = {
        {"<HR>", -1, -1, RuleValue::Percent, -1, -1, ""},
        {"<HR WIDTH=50% SIZE=3 ALIGN=right NOSHADE>", 3, 50, RuleValue::Percent, RuleValue::Right, RuleValue::Solid, ""},
        {"<HR WIDTH=\"50\" ALIGN=Center>", -1, 50, RuleValue::Pixels, RuleValue::Center, -1, ""},
        {"<HR WIDTH=>", -1, 0, RuleValue::Pixels, -1, -1, ""},
        {"<HR WIDTH=10 width=20 NOSHADE=yes noshade SIZE=1 SIZE=2 class=x>", 1, 10, RuleValue::Pixels, -1,
         RuleValue::Solid, "WIDTH = \"20\" NOSHADE SIZE = \"2\" class = \"x\""},
        // An alignment the rule cannot write back stays as it was written.
        {"<HR ALIGN=justify>", -1, -1, RuleValue::Percent, -1, -1, "ALIGN = \"justify\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = Read(c.html);
        auto* rule = Nth<TStorageObjectHR>(*root, 0);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetRuleType(), RuleValue::Plain);
        EXPECT_EQ(rule->GetRuleSize(), c.size);
        EXPECT_EQ(rule->GetRuleWidth(), c.width);
        EXPECT_EQ(rule->GetWidthUnit(), c.unit);
        EXPECT_EQ(rule->GetAlign(), c.align);
        EXPECT_EQ(rule->GetShade(), c.shade);
        EXPECT_EQ(rule->GetExtraAttributes(), c.extra);
    }
}

TEST_F(ReaderTest, ListAndItemAttributes)
{
    auto root = Read("<OL TYPE=a START=5 COMPACT><LI VALUE=10 TYPE=I>x<LI class=c>y</OL>"
                     "<UL TYPE=square TYPE=circle><LI>z</UL><UL type=bogus></UL>");
    auto* ordered = Nth<TStorageObjectList>(*root, 0);
    ASSERT_NE(ordered, nullptr);
    EXPECT_EQ(ordered->GetListType(), ListValue::Ordered);
    EXPECT_EQ(ordered->GetBulletStyle(), ListValue::LowerAlpha);
    EXPECT_EQ(ordered->GetStart(), 5);
    EXPECT_EQ(ordered->GetExtraAttributes(), "COMPACT");
    auto* item = Nth<TStorageObjectListItem>(*ordered, 0);
    EXPECT_EQ(item->GetItemType(), ListItemType::Item);
    EXPECT_EQ(item->GetValue(), 10);
    EXPECT_EQ(item->GetBulletStyle(), ListValue::UpperRoman);
    EXPECT_EQ(item->GetShownStyle(), ListValue::UpperRoman);
    // The item writes no TYPE of its own: it keeps the attribute as written.
    EXPECT_EQ(item->GetExtraAttributes(), "TYPE = \"I\"");
    EXPECT_EQ(Nth<TStorageObjectListItem>(*ordered, 1)->GetExtraAttributes(), "class = \"c\"");

    // The last TYPE of a list wins; one it does not know stays as written.
    auto* unordered = Nth<TStorageObjectList>(*root, 1);
    EXPECT_EQ(unordered->GetListType(), ListValue::Unordered);
    EXPECT_EQ(unordered->GetBulletStyle(), ListValue::Circle);
    auto* bogus = Nth<TStorageObjectList>(*root, 2);
    EXPECT_EQ(bogus->GetBulletStyle(), ListValue::Unset);
    EXPECT_EQ(bogus->GetExtraAttributes(), "type = \"bogus\"");
}

TEST_F(ReaderTest, APictureBulletListGivesItsTermsAndDefinitionsThePicture)
{
    auto root = Read("<DL QVAT_FANCYBULLET=\"dots\\b.gif\" QVAT_FANCYBULLET_VSPACE=2 QVAT_FANCYBULLET_HSPACE=3>"
                     "<DT><IMG SRC=\"dots/b.gif\" ALIGN = TOP BORDER = 0 QVAT_FANCYBULLET>t<DD>d</DL>"
                     "<UL QVAT_FANCYBULLET=b.gif><LI>u</UL>");
    auto* list = Nth<TStorageObjectList>(*root, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetBulletFile(), "/pages/site/dots/b.gif");
    EXPECT_EQ(list->GetBulletStyle(), ListValue::LibraryBullet);
    EXPECT_EQ(list->GetBulletVSpace(), 2);
    EXPECT_EQ(list->GetBulletHSpace(), 3);
    // The item's own picture tag is the list's, written anew: it is no image of the text.
    EXPECT_EQ(Tree(*list), "DT(\"t\") DD(\"d\")");
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Nth<TStorageObjectListItem>(*list, i)->GetBulletStyle(), ListValue::LibraryBullet);
    // Only a definition list's items take the style when read.
    auto* unordered = Nth<TStorageObjectList>(*root, 1);
    EXPECT_EQ(Nth<TStorageObjectListItem>(*unordered, 0)->GetBulletStyle(), ListValue::Unset);
}

TEST_F(ReaderTest, TableAndCellAttributes)
{
    auto root = Read("<TABLE WIDTH=80% BORDER=2 CELLSPACING=3 CELLPADDING=4 BORDER=5 QVAT_TABLETYPE=TT_PIXELCOL "
                     "QVAT_TABLEREN=RT_MSIE bgcolor=red>"
                     "<TR align=left><TD WIDTH=50 COLSPAN=2 VALIGN=middle nowrap>a<TD WIDTH=\"30%\" ROWSPAN=3 VALIGN=CENTER>b"
                     "<TR><TD WIDTH=7 VALIGN=bottom VALIGN=top>c<TD VALIGN=baseline>d</TABLE>"
                     "<TABLE><TR><TD>x</TABLE>");
    auto* table = Nth<TSOTable>(*root, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTableWidth(), 80);
    EXPECT_EQ(table->GetWidthUnit(), WidthUnit::Percent);
    EXPECT_EQ(table->GetBorder(), 2);
    EXPECT_EQ(table->GetCellSpacing(), 3);
    EXPECT_EQ(table->GetCellPadding(), 4);
    EXPECT_EQ(table->GetTableType(), TableType::PixelCol);
    EXPECT_EQ(table->GetRenderer(), TableRenderer::Msie);
    EXPECT_EQ(table->GetExtraAttributes(), "BORDER = \"5\" bgcolor = \"red\"");
    ASSERT_EQ(table->GetColumns(), 2);

    struct {
        int colspan, rowspan, valign, width, width_type;
        const char* extra;
    } const cells[] = {
        {2, -1, CellAlign::ReadMiddle, 50, CW_PIXELS, "nowrap"},
        {-1, 3, CellAlign::Middle, 30, CW_PERCENT, ""},
        // The first row's widths are the columns'.
        {-1, -1, CellAlign::Bottom, 50, CW_PIXELS, "VALIGN = \"top\""},
        // A VALIGN the cell cannot write stays as written, and the cell writes none of its own.
        {-1, -1, -1, 30, CW_PERCENT, "VALIGN = \"baseline\""},
    };
    for (size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(i);
        auto* cell = Nth<TSOCell>(*table, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetTable(), table);
        EXPECT_EQ(cell->GetColSpan(), cells[i].colspan);
        EXPECT_EQ(cell->GetRowSpan(), cells[i].rowspan);
        EXPECT_EQ(cell->GetVAlign(), cells[i].valign);
        EXPECT_EQ(cell->GetColumnWidth(), cells[i].width);
        EXPECT_EQ(cell->GetColumnWidthType(), cells[i].width_type);
        EXPECT_EQ(cell->GetExtraAttributes(), cells[i].extra);
    }

    // A table without its own words is a free-form table of the first renderer; a cell without
    // VALIGN is at the top and its column has no width.
    auto* plain = Nth<TSOTable>(*root, 1);
    EXPECT_EQ(plain->GetTableType(), TableType::FreeForm);
    EXPECT_EQ(plain->GetRenderer(), TableRenderer::NNav);
    auto* cell = Nth<TSOCell>(*plain, 0);
    EXPECT_EQ(cell->GetVAlign(), CellAlign::Top);
    EXPECT_EQ(cell->GetColumnWidth(), -1);
    EXPECT_EQ(cell->GetColumnWidthType(), CW_NONE);
}

TEST_F(ReaderTest, FormsAndTheirFields)
{
    auto root = Read("<INPUT TYPE=text NAME=before>"
                     "<FORM METHOD=get ACTION=\"go.pl?a=1&amp;b\" ENCTYPE=a ENCTYPE=\"text/plain\" target=_top>"
                     "<P>Name <INPUT NAME=n></P>"
                     "<FORM METHOD=PUT><INPUT NAME=inner></FORM>"
                     "<TEXTAREA NAME=t></TEXTAREA></FORM>"
                     "<FORM></FORM><INPUT NAME=after>");
    auto field = [](TStorageObject* text, size_t index = 0) {
        std::vector<TStorageObjectInput*> fields;
        for (const auto& r : TStorageObject::AsText(text)->GetCharData()) {
            if (auto* f = dynamic_cast<TStorageObjectInput*>(r.element))
                fields.push_back(f);
        }
        return fields.at(index);
    };
    auto& children = root->GetChildren();
    ASSERT_EQ(Tree(*root), "\"\x1b\" FORM(P\"Name \x1b\" FORM(\"\x1b\") \"\x1b\") FORM() \"\x1b\"");
    auto* form = Nth<TStorageObjectForm>(*root, 1);
    EXPECT_EQ(form->GetMethod(), FormMethodGet);
    // The action is kept as written: neither decoded nor put in the page's folder.
    EXPECT_EQ(form->GetAction()->GetPath(), "go.pl?a=1&amp;b");
    EXPECT_EQ(*form->GetEncType(), "text/plain");
    EXPECT_EQ(form->GetExtraAttributes(), "target = \"_top\"");
    EXPECT_EQ(Nth<TStorageObjectForm>(*root, 2)->GetMethod(), FormMethodPost);

    auto* inner = Nth<TStorageObjectForm>(*form, 1);
    EXPECT_EQ(inner->GetMethod(), FormMethodPost) << "a word the form does not know leaves POST";
    EXPECT_EQ(field(children[0].get())->GetFieldForm(), nullptr);
    EXPECT_EQ(field(form->GetChildren()[0].get())->GetFieldForm(), form);
    EXPECT_EQ(field(inner->GetChildren()[0].get())->GetFieldForm(), inner);
    // After a form inside it, the outer form is current again.
    EXPECT_EQ(field(form->GetChildren()[2].get())->GetFieldForm(), form);
    EXPECT_EQ(field(children[3].get())->GetFieldForm(), nullptr);
    for (size_t i : {0, 2})
        EXPECT_EQ(form->GetChildren()[i]->GetForm(), form);
    EXPECT_EQ(children[3]->GetForm(), nullptr);
}

TEST_F(ReaderTest, NestingDeeperThanTheLimitIsKeptAsRawHtml)
{
    const int n = 3 * Parse::MaxDepth;
    auto repeat = [](const std::string& s, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += s;
        return out;
    };
    struct {
        const char* open;
        const char* close;
        std::vector<const char*> tags; // what the written page must hold n times
    } const cases[] = {
        {"<UL>", "</UL>", {"<UL", "</UL"}},
        {"<UL><LI>", "</LI></UL>", {"<UL", "<LI", "</UL"}},
        {"<TABLE><TR><TD>", "</TD></TR></TABLE>", {"<TABLE", "<TR", "<TD", "</TD", "</TR", "</TABLE"}},
        {"<FORM><DL><DD>", "</DD></DL></FORM>", {"<FORM", "<DL", "<DD", "</DL", "</FORM"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        settings.SetInt(AppKey::CloseLi, 1);
        const std::string page = repeat(c.open, n) + "deep" + repeat(c.close, n) + "after";
        auto root = Read(page);
        EXPECT_LE(Depth(*root), size_t(Parse::MaxDepth) + 2);
        const std::string written = Write(*root, "/pages/site/");
        for (const char* tag : c.tags)
            EXPECT_EQ(Count(written, tag), size_t(n)) << tag;
        EXPECT_NE(written.find("deep"), std::string::npos);
        EXPECT_NE(written.find("after"), std::string::npos);
        // The raw tags come back as they are.
        auto again = Read(written);
        EXPECT_EQ(Write(*again, "/pages/site/"), written);
    }
}

TEST_F(ReaderTest, PicturesOfEveryKindAreFoundBesideThePage)
{
    struct {
        const char* value;
        const char* file;
    } const cases[] = {
        {"p.gif", "/pages/site/p.gif"},
        {"art\\p.gif", "/pages/site/art/p.gif"},
        {"/abs/p.gif", "/abs/p.gif"},
    };
    const std::function<std::string(TStorageObjectMain&)> pictures[] = {
        [](TStorageObjectMain& root) {
            auto* text = TStorageObject::AsText(root.GetChildren().at(0).get());
            return TStorageObject::AsImage(text->GetCharData().at(0).element)->GetURL().GetPath();
        },
        [](TStorageObjectMain& root) { return root.GetBackgroundImage().GetPath(); },
        [](TStorageObjectMain& root) { return Nth<TStorageObjectHR>(root, 0)->GetImage()->GetPath(); },
        [](TStorageObjectMain& root) { return Nth<TStorageObjectList>(root, 0)->GetBulletFile(); },
    };
    const char* const pages[] = {"<IMG SRC=\"%\">", "<BODY BACKGROUND=\"%\">", "<P QVAT_FANCYRULE=\"%\">",
                                 "<UL QVAT_FANCYBULLET=\"%\"></UL>"};
    for (const auto& c : cases) {
        for (size_t k = 0; k < std::size(pages); ++k) {
            std::string page = pages[k];
            page.replace(page.find('%'), 1, c.value);
            SCOPED_TRACE(page);
            auto root = Read(page);
            EXPECT_EQ(pictures[k](*root), c.file);
        }
    }
}
