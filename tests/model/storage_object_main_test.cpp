// The page root: the page file around its children, the protection comment, the layout between
// the margins, painting by the clip and the link check's start.
#include "model/storage_object_main.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <sstream>
#include <sys/stat.h>

#include "model/manipulation_object.h"
#include "model/my_image.h"
#include "model/page_protection.h"
#include "model/process_flags.h"
#include "platform/bitmap.h"
#include "platform/headless/headless_backend.h"
#include "platform/path.h"
#include "settings/app_data.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/scoped_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_page.h"

namespace {

// A view whose page root is the real one.
class TMainView : public TTestView {
public:
    // The root gets a view that is still being built: its TTestView part exists, but window_colors
    // does not yet, so the root's constructor must not set the window's colour.
    TMainView() : main(std::make_unique<TStorageObjectMain>(this)) { }
    TSOLayout* GetRoot() override { return main.get(); }
    void SetBackgroundColor(TColor color) override { window_colors.push_back(color); }

    // Owned here, so the root is destroyed while the TTestView part that it points to still
    // exists.
    std::unique_ptr<TStorageObjectMain> main;
    std::vector<TColor> window_colors;
};

// A child that writes a fixed text, is laid out as one piece of a fixed height below the
// previous child, and records that it was painted.
class TStubChild : public TStorageObject {
public:
    TStubChild(TSOLayout* parent, TPageView* view, std::string html, int height = 10,
               std::vector<std::string>* painted = nullptr, int kind = ElementKind::Base)
        : TStorageObject(parent, view), html_(std::move(html)), height_(height), painted_(painted), kind_(kind)
    {
        AddPiece(std::make_unique<TManipulationObject>(this));
    }
    int GetKind() const override { return kind_; }
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override
    {
        // The column is written before it grows, so the output shows what the child was handed: A
        // at column 0 gives A@/site/@0, and the next child is handed 1.
        os << html_ << '@' << folder << '@' << column;
        // Counts the fixed text alone, not the folder and the column written after it.
        column += int(html_.size());
        return column;
    }
    void Format(int left, int right) override
    {
        // Children stack through the parent's current y, which each one reads and then advances by
        // its height. Without the second step the next child would be laid over this one.
        int y = parent_->GetCurrentY();
        SetPieceRect(TRect(left, y, right, y + height_));
        parent_->SetCurrentY(y + height_);
    }
    int GetTop() override { return pieces_[0]->GetRect().top; }
    void Paint(TDC&, const TRect&) override
    {
        if (painted_)
            painted_->push_back(html_);
    }
    void CollectLinkedFiles(std::vector<std::string>& files) override { files.push_back(html_); }
    bool ValidateLinks(std::string&, bool) override
    {
        asked.push_back(html_);
        return stop;
    }

    bool stop = false;
    // Shared by the stubs, so that one list shows the order across children. It outlives a test,
    // hence the clear in PageRoot::SetUp.
    static inline std::vector<std::string> asked;

private:
    std::string html_;
    int height_;
    std::vector<std::string>* painted_;
    int kind_;
};

// The colours and margins of the settings that every page root of these tests starts from; the
// numbers set through it are put back when the test ends.
struct TPageSettings : TScopedSettings {
    TPageSettings()
    {
        // The six colours differ from each other, so that a mixed-up pair shows in a comparison.
        AppData.SetColor(AppKey::BackgroundColor, TColor(0xFF, 0xFF, 0xFF));
        AppData.SetColor(AppKey::TextColor, TColor(0x00, 0x00, 0x00));
        AppData.SetColor(AppKey::LinkColor, TColor(0x00, 0x00, 0xFF));
        AppData.SetColor(AppKey::VisitedLinkColor, TColor(0x80, 0x00, 0x80));
        AppData.SetColor(AppKey::BlinkColor, TColor(0x12, 0x34, 0x56));
        AppData.SetColor(AppKey::TargetColor, TColor(0xAB, 0xCD, 0xEF));
        // Four different margins, so that a swapped pair would move a rectangle that the layout
        // tests check: children start at y 8, and the right band is 12 wide.
        SetInt(AppKey::LeftMargin, 10);
        SetInt(AppKey::RightMargin, 12);
        SetInt(AppKey::TopMargin, 8);
        SetInt(AppKey::BottomMargin, 6);
    }
};

class PageRoot : public testing::Test {
protected:
    void SetUp() override
    {
        THeadlessBackend::Instance().Reset();
        TStubChild::asked.clear();
    }

    // The root owns the child; the returned pointer is valid as long as the root keeps it.
    TStubChild* Add(std::string html, int height = 10, int kind = ElementKind::Base)
    {
        auto* child = new TStubChild(root(), &view, std::move(html), height, &painted, kind);
        root()->AddChild(std::unique_ptr<TStorageObject>(child));
        return child;
    }
    TStorageObjectMain* root() { return view.main.get(); }
    std::string Write(const std::string& folder = "/site/")
    {
        std::ostringstream os;
        int column = 0;
        // On success WriteHtml returns the same column that it leaves in the reference; -1 stands
        // for failure.
        EXPECT_EQ(root()->WriteHtml(os, folder, column), column);
        return os.str();
    }

    // Stands before view because the root takes its colours from the settings when it is
    // constructed, and members are built in the order of their declaration.
    TPageSettings settings;
    TMainView view;
    std::vector<std::string> painted;
};

// ALINK repeats the visited-link colour, which a new root also takes for its active links.
constexpr const char* kBodyColors =
    " BGCOLOR = \"#FFFFFF\" TEXT = \"#000000\" LINK = \"#0000FF\" VLink = \"#800080\" ALINK = \"#800080\"";
// The line break belongs to the constant because it goes away with the tag when the head text
// already holds the program's generator.
constexpr const char* kMeta = "\n<META NAME = \"GENERATOR\" CONTENT = \"Zoredadadozu Curvanta\">";

TEST_F(PageRoot, NewPageFile)
{
    EXPECT_EQ(Write(), std::string("<HTML>\n\n<HEAD>\n\n<TITLE>\nUntitled\n</TITLE>\n") + kMeta
                           + "\n</HEAD>\n\n<BODY" + kBodyColors + ">\n\n\n</BODY>\n\n</HTML>\n");
}

TEST_F(PageRoot, ConstructionTakesTheColoursOfTheSettings)
{
    TStorageObjectMain page(nullptr);
    EXPECT_EQ(page.GetKind(), 18);
    EXPECT_EQ(page.GetBackgroundColor(), TColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(page.GetLinkColor(), TColor(0x00, 0x00, 0xFF));
    // The active-link setting answers the visited-link colour.
    EXPECT_EQ(page.GetActiveLinkColor(), TColor(0x80, 0x00, 0x80));
    EXPECT_EQ(page.GetBlinkColor(), TColor(0x12, 0x34, 0x56));
    EXPECT_EQ(page.GetTargetColor(), TColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(page.GetTitle(), "Untitled");
    EXPECT_EQ(page.GetPieces().size(), 3u);
    EXPECT_EQ(page.GetTail().GetKind(), 8) << "the page tail, held apart from the margin bands";
    EXPECT_EQ(page.GetTail().GetOwner(), &page);
    // With nothing selected the root is its own current element and its own active container, so
    // neither pointer is null.
    EXPECT_EQ(page.GetCurrent(), &page);
    EXPECT_EQ(page.GetActiveLayout(), &page);
    EXPECT_FALSE(page.GetShowBackground());
    EXPECT_EQ(page.GetCharset(), TPageCharset{});
}

TEST_F(PageRoot, HeadTextDoctypeAndGenerator)
{
    struct {
        const char* head;
        const char* before_html; // the first line, a DOCTYPE moved out of the head
        // Only the tag itself is cut out, whatever its case. The line ends around it stay, so in
        // the third row two of them stand in a row between META and LINK.
        const char* in_head;     // the head text as written inside HEAD
        // The generator tag of another program stays in the head, and the page's own is written
        // after it.
        bool meta;
    } cases[] = {
        { "", "", "", true },
        { "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\n", "", true },
        { "<META NAME=\"a\">\r\n<!doctype html>\r\n<LINK>", "<!doctype html>\n", "<META NAME=\"a\">\r\n\r\n<LINK>", true },
        // Without a closing ">" nothing is moved; without "<" before it neither.
        { "<!DOCTYPE html", "", "<!DOCTYPE html", true },
        { "x !DOCTYPE y>", "", "x !DOCTYPE y>", true },
        // Only the first DOCTYPE moves.
        { "<!DOCTYPE a><!DOCTYPE b>", "<!DOCTYPE a>\n", "<!DOCTYPE b>", true },
        // A generator META of the program, whatever version follows the name, is not repeated.
        { "<meta name = \"generator\" content = \"zoredadadozu curvanta 2.0\">",
          "", "<meta name = \"generator\" content = \"zoredadadozu curvanta 2.0\">", false },
        { "<META NAME = \"GENERATOR\" CONTENT = \"Other\">", "", "<META NAME = \"GENERATOR\" CONTENT = \"Other\">", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        root()->GetHeadText() = c.head;
        // Ends at the start of the BODY tag and is compared as a prefix, since the body does not
        // matter here.
        std::string expected = std::string(c.before_html) + "<HTML>\n\n<HEAD>\n\n<TITLE>\nUntitled\n</TITLE>\n"
            + c.in_head + (c.meta ? kMeta : "") + "\n</HEAD>\n\n<BODY";
        std::string file = Write();
        EXPECT_EQ(file.substr(0, expected.size()), expected);
        // The page keeps its DOCTYPE for the next save.
        EXPECT_EQ(root()->GetHeadText(), c.head);
    }
}

TEST_F(PageRoot, TitleIsWrittenOnOneLineAndCannotEndEarly)
{
    struct {
        const char* title;
        // Line breaks are removed without a blank in their place, so the two words of the first
        // row join. A "</" becomes "&lt;/" whatever name follows it, while an opening tag or a
        // lone "<" stays.
        const char* written;
    } cases[] = {
        { "My\r\nR\xE9sum\xE9\n", "MyR\xE9sum\xE9" },
        { "Caf\xC3\xA9", "Caf\xC3\xA9" }, // UTF-8 bytes pass as they are
        { "Tom &amp; Jerry <b>", "Tom &amp; Jerry <b>" },
        { "a</TITLE><SCRIPT>x</SCRIPT>", "a&lt;/TITLE><SCRIPT>x&lt;/SCRIPT>" },
        { "</title", "&lt;/title" },
        { "<", "<" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        root()->GetTitle() = c.title;
        std::string file = Write();
        EXPECT_NE(file.find(std::string("<TITLE>\n") + c.written + "\n</TITLE>\n"), std::string::npos) << file;
    }
}

TEST_F(PageRoot, BodyTagBackgroundColoursAndExtras)
{
    root()->GetBackgroundImage().Parse("/site/img/bg.gif");
    root()->SetBackgroundColor(TColor(0x01, 0x23, 0xAB));
    root()->SetTextColor(TColor(0xFE, 0xDC, 0xBA));
    root()->SetLinkColor(TColor(0x10, 0x20, 0x30));
    root()->SetVisitedLinkColor(TColor(0x0A, 0x0B, 0x0C));
    root()->SetActiveLinkColor(TColor(0xFF, 0x00, 0x01));
    root()->GetExtraAttributes() = "TOPMARGIN=\"0\" onLoad=\"go()\"";
    Add("A");
    std::ostringstream os;
    int column = 0;
    // The background link counts with its 10 characters, img/bg.gif, and the child adds 1. The
    // colours and the extra attributes add nothing, which is why the child prints column 10.
    EXPECT_EQ(root()->WriteHtml(os, "/site/", column), 10 + 1);
    std::string file = os.str();
    EXPECT_NE(file.find("\n</HEAD>\n\n<BODY BACKGROUND = \"img/bg.gif\" BGCOLOR = \"#0123AB\" TEXT = \"#FEDCBA\""
                        " LINK = \"#102030\" VLink = \"#0A0B0C\" ALINK = \"#FF0001\" TOPMARGIN=\"0\" onLoad=\"go()\">\n\n"
                        "A@/site/@10\n</BODY>"),
              std::string::npos)
        << file;
}

TEST_F(PageRoot, ChildrenAreWrittenInOrderAndCentred)
{
    Add("A");
    Add("BC");
    std::string plain = Write();
    EXPECT_NE(plain.find(">\n\nA@/site/@0BC@/site/@1\n</BODY>\n\n</HTML>\n"), std::string::npos) << plain;

    root()->SetCentered(1);
    std::string centred = Write();
    // The CENTER tags enclose the children as a group and leave the column alone: BC is still
    // handed 1.
    EXPECT_NE(centred.find(">\n\n<CENTER>A@/site/@0BC@/site/@1</CENTER>\n</BODY>"), std::string::npos) << centred;
}

class ProtectedPage : public PageRoot {
protected:
    void SetUp() override
    {
        PageRoot::SetUp();
        // The protection file has the name of the page with the ending psw, so this path decides
        // which file the root looks for.
        view.doc_path = dir.File("page.htm");
    }
    std::string Psw() const { return dir.File("page.psw"); }
    std::string Tail() // the page file from the end of the body on
    {
        std::string file = Write(dir.Path() + "/");
        // The search starts at the BODY tag because the same three characters also follow HTML and
        // HEAD.
        size_t at = file.find(">\n\n", file.find("<BODY"));
        return file.substr(at + 3);
    }

    TempDir dir;
};

TEST_F(ProtectedPage, Comment)
{
    struct {
        const char* question;
        // An empty answer leaves its place blank, without quotes, while an empty question keeps
        // its pair.
        const char* answer;
        // In the last row quotes and hyphens are dropped from both texts, and the tab and the
        // non-ASCII byte from the answer. Without its hyphens "-->" shrinks to ">", which cannot
        // close the comment around it.
        const char* tail;
    } cases[] = {
        { "Pet?", "Rex", "<!-- __q_v_a_t__challenge \"Pet?\", \"Rex\" -->\n</BODY>\n\n</HTML>\n" },
        { "Password?", "", "<!-- __q_v_a_t__challenge \"Password?\",  -->\n</BODY>\n\n</HTML>\n" },
        { "", "Rex", "<!-- __q_v_a_t__challenge \"\", \"Rex\" -->\n</BODY>\n\n</HTML>\n" },
        // A hand-edited file: what the protection dialog would refuse is dropped.
        { "a\" --> <script>x()</script> <!-- \"", "R\xE9x\t-\"",
          "<!-- __q_v_a_t__challenge \"a > <script>x()</script> <! \", \"Rx\" -->\n</BODY>\n\n</HTML>\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        // The root takes the protection from the file while it writes the page, so the file must
        // be there before Tail is called.
        ASSERT_TRUE(WritePageProtection(view.doc_path, { c.question, c.answer }));
        EXPECT_EQ(Tail(), c.tail);
        EXPECT_TRUE(FileExists(Psw()));
    }
}

TEST_F(ProtectedPage, EmptyProtectionFileIsDeleted)
{
    // Both texts are empty, so the file protects nothing, and writing the page removes it.
    ASSERT_TRUE(WritePageProtection(view.doc_path, {}));
    EXPECT_EQ(Tail(), "\n</BODY>\n\n</HTML>\n");
    EXPECT_FALSE(FileExists(Psw()));
    // Without a file nothing is written and nothing made.
    EXPECT_EQ(Tail(), "\n</BODY>\n\n</HTML>\n");
    EXPECT_FALSE(FileExists(Psw()));
}

TEST_F(ProtectedPage, SaveNarrowsTheRightsOfTheProtectionFile)
{
    dir.Write("page.psw", "[Security Data]\nQuestion=Q\nAnswer=A\n");
    // Widened to 0644 first, so that 0600 afterwards must be the work of the save and not of the
    // file's creation.
    ASSERT_EQ(chmod(Psw().c_str(), 0644), 0);
    // Called for the write it performs; its text is not needed.
    Tail();
    struct stat st {};
    ASSERT_EQ(stat(Psw().c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProtectedPage, WithoutAViewTheDocumentPathNamesTheFile)
{
    ASSERT_TRUE(WritePageProtection(view.doc_path, { "Q", "A" }));
    TStorageObjectMain page(nullptr);
    std::ostringstream os;
    int column = 0;
    // Both writes go into one stream. As the first search finds no comment, the one found later
    // must come from the second write, made after the path was set.
    page.WriteHtml(os, dir.Path() + "/", column);
    EXPECT_EQ(os.str().find("__q_v_a_t__"), std::string::npos);
    page.GetDocumentPath() = view.doc_path;
    page.WriteHtml(os, dir.Path() + "/", column);
    EXPECT_NE(os.str().find("<!-- __q_v_a_t__challenge \"Q\", \"A\" -->"), std::string::npos);
}

TEST_F(ProtectedPage, PageWithoutPathTouchesNoProtectionFile)
{
    // With an empty page path the protection file's name would come down to .psw in the current
    // folder. Such a file is put there, with a question in it, to show that it is neither read nor
    // deleted.
    TempDir cwd;
    std::string old = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(cwd.Path()));
    std::string stray = cwd.Write(".psw", "[Security Data]\nQuestion=Q\nAnswer=\n");
    view.doc_path.clear();
    std::string file = Write();
    // The current folder belongs to the whole process, so it is put back before the checks.
    SetCurrentFolder(old);
    EXPECT_EQ(file.find("__q_v_a_t__"), std::string::npos);
    EXPECT_TRUE(FileExists(stray));
}

// A stream that takes n bytes and then fails.
class TFullBuf : public std::streambuf {
public:
    // No put area is set, so the stream hands each character to overflow and room_ counts them
    // exactly.
    explicit TFullBuf(size_t n) : room_(n) { }

protected:
    int_type overflow(int_type c) override
    {
        // End of file tells the stream that the write failed. It then sets its bad bit, which also
        // makes later writes fail.
        if (room_ == 0)
            return traits_type::eof();
        --room_;
        return c;
    }

private:
    size_t room_;
};

TEST_F(PageRoot, FailedStreamIsReported)
{
    Add("A");
    // The stream fails at the first character, within the TITLE tag, and within the attributes of
    // the BODY tag, so early and late failures both have to reach the result.
    for (size_t room : { 0, 20, 200 }) {
        SCOPED_TRACE(room);
        TFullBuf buf(room);
        std::ostream os(&buf);
        int column = 0;
        EXPECT_EQ(root()->WriteHtml(os, "/site/", column), -1);
    }
}

TEST_F(PageRoot, LayoutBetweenTheMargins)
{
    Add("A", 20);
    Add("B", 30);
    root()->Format(10, 180);
    // Children are stacked from the top margin; the page height is where the last one ends.
    EXPECT_EQ(root()->GetChildren()[0]->GetPieces()[0]->GetRect(), TRect(10, 8, 180, 28));
    EXPECT_EQ(root()->GetChildren()[1]->GetPieces()[0]->GetRect(), TRect(10, 28, 180, 58));
    EXPECT_EQ(view.page_height, 58);
    auto& bands = root()->GetPieces();
    EXPECT_EQ(bands[0]->GetRect(), TRect(0, 0, 200, 8));
    // The side bands start below the top band, at 8, and are as high as the window, 150. The left
    // one ends at 10, where the children start.
    EXPECT_EQ(bands[1]->GetRect(), TRect(0, 8, 10, 158));
    // Starts at the right edge given to Format and is as wide as the right margin: 180 + 12 = 192.
    EXPECT_EQ(bands[2]->GetRect(), TRect(180, 8, 192, 158));
    // The tail begins at the page height and is one window high, 58 + 150 = 208.
    EXPECT_EQ(root()->GetTail().GetRect(), TRect(0, 58, 200, 208));
    EXPECT_EQ(root()->GetTail().GetKind(), PieceKind::Tail);
    // A short page reaches down to the bottom margin of the window.
    EXPECT_EQ(TRect(root()->GetFrameRect()), TRect(9, 7, 181, 150 - 6));
}

TEST_F(PageRoot, LayoutFrameBottom)
{
    struct {
        int height;
        int last_kind;
        // A page that ends above 144, the window height less the bottom margin, has its frame
        // reach down to there. When the last child ends at 8 + 300 = 308, the frame ends at 306. A
        // text as the last child adds 2 either way: 146 and 308.
        int bottom;
    } cases[] = {
        { 20, ElementKind::Base, 144 },
        { 20, ElementKind::Text, 146 },
        { 300, ElementKind::Base, 8 + 300 - 2 },
        { 300, ElementKind::Text, 8 + 300 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // A new view for each row, since a root keeps its children and a second one would add to
        // the height.
        TMainView page;
        page.main->AddChild(std::make_unique<TStubChild>(page.main.get(), &page, "A", c.height, nullptr, c.last_kind));
        page.main->Format(10, 180);
        EXPECT_EQ(page.main->GetFrameRect().bottom, c.bottom);
    }
    TMainView empty;
    empty.main->Format(10, 180);
    // Without children the height is 0 and does not include the top margin of 8, so the tail
    // starts at the very top.
    EXPECT_EQ(empty.page_height, 0);
    EXPECT_EQ(empty.main->GetTail().GetRect().top, 0);
}

TEST_F(PageRoot, WiderChildWidensTheRightBand)
{
    Add("A", 20);
    root()->Format(10, 180);
    // Widens the edge between two layouts, so that the second one has a larger value to discard.
    root()->ExtendWidth(230);
    root()->Format(10, 180);
    // Each layout starts again at the given right edge.
    EXPECT_EQ(root()->GetPieces()[2]->GetRect().Width(), 12);
}

TEST_F(PageRoot, PaintingSkipsChildrenAboveTheClipAndStopsBelowIt)
{
    Add("A", 20); // 8-28
    // An element without anything on screen (an emptied container) meets no clip.
    root()->AddChild(std::make_unique<TStorageObject>(root(), &view));
    // Has the same top as the next child but no height, so a clip from 20 paints it and one from
    // 30 does not.
    Add("Z", 0);  // at 28, no height
    Add("B", 20); // 28-48
    Add("C", 20); // 48-68
    Add("D", 20); // 68-88
    root()->Format(10, 180);
    struct {
        // A child is painted when its rows overlap those of the clip: 30-50 takes B at 28-48 and
        // C, which starts at 48, and stops before D at 68.
        TRect clip;
        std::vector<std::string> painted;
    } cases[] = {
        { TRect(0, 0, 200, 150), { "A", "Z", "B", "C", "D" } },
        { TRect(0, 20, 200, 40), { "A", "Z", "B" } },
        { TRect(0, 30, 200, 50), { "B", "C" } },
        { TRect(0, 50, 200, 60), { "C" } },
        { TRect(0, 0, 200, 10), { "A" } },
        { TRect(0, 90, 200, 150), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip.top);
        // The stubs append to this one list, so without the clear a row would also see the names
        // from the row before.
        painted.clear();
        auto dc = view.GetClientDC();
        root()->Paint(*dc, c.clip);
        EXPECT_EQ(painted, c.painted);
    }
}

TEST_F(PageRoot, PaintingMovesTheSideBandsWithTheScroll)
{
    root()->Format(10, 180);
    // Changed after the layout, so that the new places of the bands must come from Paint.
    view.layout_width = 300;
    view.scroll = { 0, 40 };
    auto dc = view.GetClientDC();
    root()->Paint(*dc, TRect(0, 0, 200, 150));
    EXPECT_EQ(root()->GetPieces()[1]->GetRect().TopLeft(), TPoint(0, 40));
    // The right band follows the layout width and not the edge of 180 given to Format: 300 less
    // the margin of 12 is 288. Both bands take the scroll of 40 as their top, which keeps them in
    // the window.
    EXPECT_EQ(root()->GetPieces()[2]->GetRect().TopLeft(), TPoint(300 - 12, 40));
}

TEST_F(PageRoot, GrowingAChildMovesTheLaterOnesAndGrowsThePage)
{
    TStubChild* a = Add("A", 20);
    Add("B", 20);
    root()->Format(10, 180);
    view.layout_width = 200;
    // The child is said to have grown by 5 across and 7 down. B moves by both, from (10, 28) to
    // (15, 35), and keeps its size. The page height goes from 48 to 55 and the layout width from
    // 200 to 205.
    root()->GrowChild(a, 5, 7);
    EXPECT_EQ(root()->GetChildren()[1]->GetPieces()[0]->GetRect(), TRect(15, 35, 185, 55));
    EXPECT_EQ(view.page_height, 48 + 7);
    EXPECT_EQ(view.layout_width, 205u);
    EXPECT_EQ(root()->GetTail().GetRect().TopLeft(), TPoint(5, 55));
    // The page still ends above the bottom margin of the window, so the frame stays that of a
    // short page.
    EXPECT_EQ(root()->GetFrameRect().bottom, 144);

    // Not a child: nothing changes.
    TStubChild stray(root(), &view, "X");
    // The stray names the root as its parent but was not given to AddChild; what counts is the
    // root's list of children.
    root()->GrowChild(&stray, 5, 7);
    EXPECT_EQ(view.page_height, 55);
}

TEST_F(PageRoot, SelectMakesTheRootItsOwnCurrentChildAndActiveContainer)
{
    TStubChild* a = Add("A", 20);
    // Moves the selection away from the root first; a new root is already its own current element,
    // so the checks would otherwise hold without Select.
    a->Select();
    EXPECT_EQ(root()->GetCurrent(), a);
    root()->Select();
    EXPECT_EQ(root()->GetCurrent(), root());
    EXPECT_EQ(root()->GetActiveLayout(), root());
}

TEST_F(PageRoot, LinkedFilesOfEveryChildInOrder)
{
    Add("A");
    Add("B");
    std::vector<std::string> files;
    root()->CollectLinkedFiles(files);
    EXPECT_EQ(files, (std::vector<std::string> { "A", "B" }));
}

TEST_F(PageRoot, LinkCheckAsksTheChildrenInOrderUntilOneStops)
{
    Add("A");
    Add("B")->stop = true;
    Add("C");
    std::string targets;
    // The stop of B is passed up as the result, and C behind it is not asked.
    EXPECT_TRUE(root()->ValidateLinks(targets, false));
    EXPECT_EQ(TStubChild::asked, (std::vector<std::string> { "A", "B" }));
}

TEST_F(PageRoot, BrokenBackgroundLinkIsAskedAboutOnceInTheCheckPass)
{
    TempDir dir;
    view.doc_path = dir.File("page.htm");
    root()->GetBackgroundImage().Parse(dir.File("missing.gif"));
    Add("A");
    struct {
        int answer;
        bool stops;
        size_t commands;
    } cases[] = {
        { IDNO, false, 0 },
        { IDCANCEL, true, 0 },
        // Yes runs the background-image command; the check goes on only with "Check All Links".
        { IDYES, true, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        THeadlessBackend::Instance().Reset();
        view.commands.clear();
        std::string targets;
        // With true as the second argument the broken link causes neither a box nor a stop; the
        // question comes in the pass with false.
        EXPECT_FALSE(root()->ValidateLinks(targets, true));
        EXPECT_TRUE(THeadlessBackend::Instance().Boxes().empty());
        // Drops what the first pass recorded, so that the size below counts the second pass alone.
        TStubChild::asked.clear();
        THeadlessBackend::Instance().ScriptAnswers({ c.answer });
        EXPECT_EQ(root()->ValidateLinks(targets, false), c.stops);
        EXPECT_EQ(THeadlessBackend::Instance().Boxes().size(), 1u);
        // The count makes either an empty list or one with a single 10224, the background-image
        // command.
        EXPECT_EQ(view.commands, std::vector<int>(c.commands, 10224));
        // The background comes before the children, so a stop there leaves the child unasked.
        EXPECT_EQ(TStubChild::asked.size(), c.stops ? 0u : 1u);
    }
}

// A background picture of 2 by 1 pixels: red, then transparent (magenta); and one that is no picture.
class BackgroundPicture : public PageRoot {
protected:
    BackgroundPicture()
    {
        CMyImage::Shutdown();
        CMyImage::Startup(dir.File("program/vexu.ini"));
        TRawGif gif;
        gif.screen_width = gif.width = 2;
        gif.screen_height = gif.height = 1;
        gif.colours = FourColours();
        // This is a palette index, not a pixel number: the second pixel has index 3 and so becomes
        // the transparent one.
        gif.transparent = 3;
        gif.indices = { 0, 3 };
        transparent = dir.Write("back.gif", gif.Write());
        // The same picture is written again without a transparent index, so the two files differ
        // in that alone.
        gif.transparent = NO_TRANSPARENT_COLOR;
        opaque = dir.Write("opaque.gif", gif.Write());
        no_picture = dir.Write("back.bmp", "no picture here");
    }
    // The flag is global; clearing it here also covers a test that ends early.
    ~BackgroundPicture() override { QuietLoading = false; }

    // The bitmap belongs to the root. A new load or a new background colour can replace it, so the
    // pointer has to be fetched again after either.
    const TBitmap* Load(const std::string& path)
    {
        root()->GetBackgroundImage().Parse(path);
        root()->LoadBackgroundBitmap();
        return root()->GetBackgroundBitmap();
    }
    const std::vector<TMessageBoxRecord>& boxes() { return THeadlessBackend::Instance().Boxes(); }

    TempDir dir;
    std::string transparent, opaque, no_picture;
};

TEST_F(BackgroundPicture, TransparentPictureIsComposedOnTheBackgroundColourAgainWhenItChanges)
{
    const TBitmap* bitmap = Load(transparent);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Size(), TSize(2, 1));
    EXPECT_EQ(bitmap->GetPixel(0, 0), TColor(255, 0, 0));
    EXPECT_EQ(bitmap->GetPixel(1, 0), TColor::White) << "the page's background colour";

    // Changes the colour without loading again: the transparent pixel must follow it, and the red
    // one must stay.
    root()->SetBackgroundColor(TColor(0, 0, 255));
    bitmap = root()->GetBackgroundBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetPixel(0, 0), TColor(255, 0, 0));
    EXPECT_EQ(bitmap->GetPixel(1, 0), TColor(0, 0, 255));

    bitmap = Load(opaque);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetPixel(1, 0), TColor(255, 0, 255)) << "nothing transparent: the picture itself";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(BackgroundPicture, UnreadablePictureGivesNoBitmapAndAWarningUnlessReadingQuietly)
{
    // A bitmap must be there first, or the null after the failed load would not show that the old
    // one was dropped.
    ASSERT_NE(Load(transparent), nullptr);
    EXPECT_EQ(Load(no_picture), nullptr) << "the old bitmap is gone";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The file \"" + no_picture
                                   + "\" is not a recognized image format.\rThe background image will not be displayed.");
    EXPECT_EQ(boxes()[0].caption, "Warning!");

    QuietLoading = true;
    EXPECT_EQ(Load(no_picture), nullptr);
    QuietLoading = false;
    // Quiet reading is off again here, so the silence is due to the empty link; the count of boxes
    // stays at the one from the first failure.
    EXPECT_EQ(Load(""), nullptr) << "no link: nothing loaded, nothing said";
    EXPECT_EQ(boxes().size(), 1u);
}

// Answers the colour chooser with a scripted button and colour, and records what it was shown.
class TColorChooser : public TDialogFactory {
public:
    // Registers itself for as long as it lives, so a test must keep it in scope while it runs
    // commands.
    TColorChooser() { SetDialogFactory(this); }
    ~TColorChooser() override { SetDialogFactory(nullptr); }
    int ExecuteInsertDlg(TPageView*) override { return IDNO; }
    int ExecuteTableSheet(TPageView*, TSOTable*, int&, int&) override { return IDOK; }
    int ExecuteCellDlg(TPageView*, TSOCell*, int) override { return IDOK; }
    int ExecuteLinkDlg(TPageView*, int, std::string&) override { return IDCANCEL; }
    int ExecuteDuplicateNameDlg(TPageView*, const std::string&, std::string&) override { return IDOK; }
    int ExecuteColorDlg(TPageView*, std::string_view caption, TColor& color, std::array<TColor, 16>& custom) override
    {
        // Recorded before anything is changed, because both references carry the dialog's starting
        // values in and its result out. Entry 5 stands for the sixteen custom colours.
        shown.push_back({ std::string(caption), color, custom[5] });
        if (result == IDOK) {
            color = choice;
            custom[5] = TColor(1, 2, 3);
        }
        return result;
    }

    struct TShown {
        std::string caption;
        TColor first;
        TColor custom5;
    };
    std::vector<TShown> shown;
    int result = IDOK;
    TColor choice = TColor(0x11, 0x22, 0x33);
};

TEST_F(PageRoot, ColourCommandsChooseOneColourWithTheCustomColoursOfTheirSetting)
{
    struct Case {
        void (TStorageObjectMain::*command)();
        TColor (*get)(TStorageObjectMain&);
        // Key of the custom colours in the settings; it differs from row to row, so each command
        // keeps a palette of its own.
        int custom_key;
        const char* caption;
    } const cases[] = {
        { &TStorageObjectMain::CmTextColor, [](TStorageObjectMain& m) { return m.GetTextColor(); }, 60,
          "Select text color" },
        { &TStorageObjectMain::CmLinkColor, [](TStorageObjectMain& m) { return m.GetLinkColor(); }, 61,
          "Select link color" },
        { &TStorageObjectMain::CmVisitedLinkColor, [](TStorageObjectMain& m) { return m.GetVisitedLinkColor(); },
          62, "Select visited link color" },
        { &TStorageObjectMain::CmActiveLinkColor, [](TStorageObjectMain& m) { return m.GetActiveLinkColor(); },
          63, "Select active link color" },
        { &TStorageObjectMain::CmTargetColor, [](TStorageObjectMain& m) { return m.GetTargetColor(); }, 64,
          "Select target color" },
        { &TStorageObjectMain::CmBlinkColor, [](TStorageObjectMain& m) { return m.GetBlinkColor(); }, 13,
          "Select blink color" },
        { &TStorageObjectMain::CmBackgroundColor, [](TStorageObjectMain& m) { return m.GetBackgroundColor(); },
          59, "Select background color" },
    };
    TColorChooser chooser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TColor* custom = nullptr;
        // Gives a pointer into the settings and not a copy: what is written through it is what the
        // dialog gets to see, and what the dialog changes can be read through it.
        AppData.GetCustomColors(c.custom_key, custom);
        ASSERT_NE(custom, nullptr);
        // Kept because the settings outlive the test; the end of the loop puts it back.
        const TColor saved_custom = custom[5];
        custom[5] = TColor(9, 9, 9);
        TStorageObjectMain& page = *root();
        const TColor before = c.get(page);

        chooser.shown.clear();
        // Cancel comes first, while the colour, the custom entry and the dirty mark hold known
        // values that it must leave alone. The same command then runs again with OK.
        chooser.result = IDCANCEL;
        view.dirty = 0;
        (page.*c.command)();
        ASSERT_EQ(chooser.shown.size(), 1u);
        EXPECT_EQ(chooser.shown[0].caption, c.caption);
        EXPECT_EQ(chooser.shown[0].first, before);
        EXPECT_EQ(chooser.shown[0].custom5, TColor(9, 9, 9));
        EXPECT_EQ(c.get(page), before) << "Cancel changes nothing";
        EXPECT_EQ(custom[5], TColor(9, 9, 9));
        EXPECT_EQ(view.dirty, 0);

        chooser.result = IDOK;
        (page.*c.command)();
        EXPECT_EQ(c.get(page), chooser.choice);
        EXPECT_EQ(custom[5], TColor(1, 2, 3)) << "the custom colours go back into the settings";
        EXPECT_EQ(view.dirty, 1);
        custom[5] = saved_custom;
    }
    TColor blink;
    AppData.GetColor(AppKey::BlinkColor, blink);
    EXPECT_EQ(blink, chooser.choice) << "the blink colour is also the setting";
    // Seven commands ran twice each and left one entry, so a cancelled background command does not
    // reach the window either.
    EXPECT_EQ(view.window_colors, std::vector<TColor>({ chooser.choice })) << "only the background is the window's";
    EXPECT_TRUE(THeadlessBackend::Instance().Boxes().empty()) << "no background picture, no warning";
}

TEST_F(BackgroundPicture, SavingPublishesThePictureBesideThePage)
{
    const std::string bmp = dir.Write("pics/back.bmp", EncodeWithPixbuf(SixColours(), "bmp"));
    // The folder must exist: with no folder to copy into, the page keeps its link to the original
    // picture.
    MakeFolders(dir.File("site"));
    struct {
        std::string picture;
        int convert;
        std::string published;
    } const cases[] = {
        { transparent, 1, "back.gif" },
        { bmp, 1, "back.gif" }, // converted into a GIF of the same name
        { bmp, 0, "back.bmp" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture + " " + std::to_string(c.convert));
        settings.SetInt(AppKey::ConvertImageFiles, c.convert);
        // Set anew in each row, because writing the page turns the link into that of the published
        // copy.
        root()->GetBackgroundImage().Parse(c.picture);
        const std::string page = Write(dir.File("site/"));
        EXPECT_NE(page.find(" BACKGROUND = \"" + c.published + "\""), std::string::npos) << page;
        EXPECT_EQ(root()->GetBackgroundImage().GetPath(), dir.File("site/" + c.published));
        EXPECT_TRUE(CMyImage::IsPictureFile(dir.File("site/" + c.published)));
        // Two rows publish back.gif; without the removal the second could pass on the file left by
        // the first.
        std::remove(dir.File("site/" + c.published).c_str());
    }
}

TEST_F(BackgroundPicture, BackgroundColourCommandWarnsAndComposesThePictureOnTheNewColour)
{
    TColorChooser chooser;
    chooser.choice = TColor(0, 0, 255);
    ASSERT_NE(Load(transparent), nullptr);
    // The warning informs and does not ask: the colour changes all the same, and the transparent
    // pixel turns from white to blue.
    root()->CmBackgroundColor();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "This background color change may not be visible through the background image.");
    EXPECT_EQ(boxes()[0].caption, "Background color warning");
    ASSERT_NE(root()->GetBackgroundBitmap(), nullptr);
    EXPECT_EQ(root()->GetBackgroundBitmap()->GetPixel(1, 0), TColor(0, 0, 255));
    EXPECT_EQ(root()->GetBackgroundBitmap()->GetPixel(0, 0), TColor(255, 0, 0));
}

TEST_F(BackgroundPicture, AMissingFileCouldNotBeOpened)
{
    const std::string missing = dir.File("gone.gif");
    // The result is null as for an unreadable picture, but the first sentence of the warning names
    // a different cause.
    EXPECT_EQ(Load(missing), nullptr);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The file \"" + missing + "\" could not be opened.\rThe background image will not be displayed.");
}

TEST_F(BackgroundPicture, SavingCopiesAJpgAsItIsAndKeepsTheLinkWhenThereIsNothingToCopy)
{
    const std::string bmp = dir.Write("pictures/paper.bmp", EncodeWithPixbuf(SixColours(), "bmp"));
    const std::string jpg = dir.Write("pictures/Sky.JPG", EncodeWithPixbuf(SixColours(), "jpeg"));
    MakeFolders(dir.File("site"));
    struct Case {
        const char* name;
        std::string picture;
        // Conversion is on for the JPG, which is still copied as it is, under its own name with
        // the capitals.
        bool convert;
        std::string folder; // of the page being written
        // A picture in the page's own folder is written by its bare name. When the folder is not
        // there, nothing is copied and the page refers to the original through "../".
        const char* background; // BACKGROUND as written
        std::string link;       // the background link afterwards
    } cases[] = {
        { "JPG in capitals copied", jpg, true, dir.File("site/"), "Sky.JPG", dir.File("site/Sky.JPG") },
        { "already beside the page", bmp, false, dir.File("pictures/"), "paper.bmp", bmp },
        { "folder that is not there", bmp, false, dir.File("none/"), "../pictures/paper.bmp", bmp },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetInt(AppKey::ConvertImageFiles, c.convert);
        root()->GetBackgroundImage().Parse(c.picture);
        std::string page = Write(c.folder);
        EXPECT_NE(page.find(std::string("<BODY BACKGROUND = \"") + c.background + "\""), std::string::npos) << page;
        EXPECT_EQ(root()->GetBackgroundImage().GetPath(), c.link);
        // Copied or not, the link must end at a file that exists.
        EXPECT_TRUE(FileExists(c.link));
    }
}

// The page is written in the charset it was read in, its title, head and BODY extras too.
TEST_F(PageRoot, WritesInItsCharset)
{
    // The bytes are read as Windows-1252, where \x81 stands for no character; it is missing from
    // each result. The reference 2665, a heart, turns into its three bytes in UTF-8 and stays a
    // reference in the other charsets.
    root()->GetTitle() = "caf\xE9 \x81&#x2665;";
    // \x97 is an em dash in Windows-1252. It stays one byte in the default charset, takes three in
    // UTF-8, and becomes the reference 8212 in ISO 8859-2, which has no such character.
    root()->GetHeadText() = "\n<META CHARSET=\"x\" CONTENT=\"\x97\">";
    struct {
        // The third value, true in the second row, puts the byte order mark in front of the HTML
        // tag.
        TPageCharset charset;
        std::string start, title, head;
    } const cases[] = {
        { {}, "<HTML>", "caf\xE9 &#x2665;", "CONTENT=\"\x97\"" },
        { { TPageCharset::Utf8, "", true }, "\xEF\xBB\xBF<HTML>", "caf\xC3\xA9 \xE2\x99\xA5", "CONTENT=\"\xE2\x80\x94\"" },
        { { TPageCharset::Utf8 }, "<HTML>", "caf\xC3\xA9 \xE2\x99\xA5", "CONTENT=\"\xE2\x80\x94\"" },
        { { TPageCharset::Other, "iso-8859-2" }, "<HTML>", "caf\xE9 &#x2665;", "CONTENT=\"&#8212;\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // The same title and head serve each row, so the conversion has to work on what is written
        // and leave the stored text alone.
        root()->SetCharset(c.charset);
        const std::string page = Write();
        EXPECT_TRUE(page.starts_with(c.start)) << page;
        EXPECT_NE(page.find("<TITLE>\n" + c.title + "\n</TITLE>"), std::string::npos) << page;
        EXPECT_NE(page.find(c.head), std::string::npos) << page;
    }
}

} // namespace
