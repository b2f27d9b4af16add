// Pages of nested tables, long tables and large pictures opened in the editor's own view as the
// test tools open them: their layout, kept as text dumps beside the pages (tests/tools/layout/),
// stays as it is, and painting them whole stays within the tool's picture bound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "model/manipulation_object.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_view.h"

namespace {

const std::string LayoutFolder = VEXU_SOURCE_DIR "/tests/tools/layout";

// Every element of the page with its frame, and each of its screen objects with its kind and
// rectangle, indented by depth.
void Dump(TStorageObject& element, int depth, std::ostream& os)
{
    const std::string indent(size_t(depth) * 2, ' ');
    const TRect f = element.GetFrameRect();
    os << indent << "element " << element.GetKind() << ": " << f.left << ' ' << f.top << ' ' << f.right << ' '
       << f.bottom << '\n';
    for (auto& piece : element.GetPieces()) {
        const TRect& r = piece->GetRect();
        os << indent << "  piece " << piece->GetKind() << ": " << r.left << ' ' << r.top << ' ' << r.right << ' '
           << r.bottom << '\n';
    }
    for (auto& child : element.GetChildren())
        Dump(*child, depth + 1, os);
}

// Compares the text with the dump kept in the layout folder; VEXU_REBASELINE=1 writes it anew.
void ExpectDump(const std::string& actual, const std::string& name)
{
    const std::string path = LayoutFolder + "/" + name + ".txt";
    const char* rebaseline = std::getenv("VEXU_REBASELINE");
    if (rebaseline && std::string(rebaseline) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::string expected;
    ASSERT_TRUE(ReadFileBytes(path, expected)) << "no dump " << path << " (VEXU_REBASELINE=1 writes it)";
    EXPECT_EQ(actual, expected) << "layout differs from " << path;
}

class PageLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartProgramState(); }
};

} // namespace

// Tables in cells of tables, with every kind of width: percent tables in content-sized columns,
// pixel columns that grow to their widest word, a centred pixel table, lists and forms in cells,
// a short last row. Each page at a narrow and a common window width.
TEST_F(PageLayoutTest, NestedTablesKeepTheirLayout)
{
    for (const char* page : { "resume", "deep", "mixed" }) {
        for (int width : { 120, 800 }) {
            const std::string name = std::string(page) + "-" + std::to_string(width);
            SCOPED_TRACE(name);
            TToolPage tool(LayoutFolder + "/" + page + ".htm");
            ASSERT_TRUE(OpenPage("test", tool, { width, 480 }));
            tool.view.UpdateWindow();
            std::ostringstream os;
            Dump(*tool.view.GetRoot(), 0, os);
            ExpectDump(os.str(), name);
        }
    }
}

// Painted band by band, the pages come out as in one paint of the whole page.
TEST_F(PageLayoutTest, PagePaintedInBandsIsThePagePaintedWhole)
{
    TempDir dir;
    std::string long_table = "<TABLE BORDER=2 CELLSPACING=3>";
    for (int row = 0; row < 120; ++row)
        long_table += "<TR><TD>row " + std::to_string(row) + "</TD><TD><TABLE BORDER=1><TR><TD>in</TD></TR></TABLE></TD></TR>";
    long_table += "</TABLE>";
    // A background picture of 7 by 5 pixels, each of its own colour, tiled under a long table.
    TBitmap tile(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            tile.SetPixel(x, y, TColor(uint8_t(30 * x), uint8_t(40 * y), 200));
    ASSERT_TRUE(tile.WritePng(dir.File("tile.png")));
    const std::string pages[] = { LayoutFolder + "/resume.htm", LayoutFolder + "/mixed.htm",
                                  dir.Write("long.htm", "<BODY BACKGROUND=\"tile.png\">" + long_table) };
    for (const std::string& path : pages) {
        SCOPED_TRACE(path);
        TToolPage tool(path);
        ASSERT_TRUE(OpenPage("test", tool, { 300, 200 }));
        const TBitmap banded = RenderPage(tool.view);
        TBitmap whole(banded.Width(), banded.Height());
        TMemoryDC dc(whole);
        tool.view.PaintPage(dc, TRect(0, 0, whole.Width(), whole.Height()));
        EXPECT_TRUE(banded == whole);
    }
    TToolPage tool(pages[2]);
    ASSERT_TRUE(OpenPage("test", tool, { 300, 200 }));
    EXPECT_GT(RenderPage(tool.view).Height(), 4 * PaintBand) << "the long page takes several bands";
}

// A page larger than a picture may be is cut off, with a note; painting it costs what is painted.
TEST_F(PageLayoutTest, PictureOfAHugePageIsBounded)
{
    TempDir dir;
    struct Case {
        const char* html;
        TSize picture;
    } cases[] = {
        { "<IMG SRC=\"missing.gif\" WIDTH=30000 HEIGHT=30000>", { 30019, int(MaxPicturePixels / 30019) } },
        // Sizes beyond a surface's side are shown at that side.
        { "<TABLE BORDER=1><TR><TD><IMG SRC=\"missing.gif\" WIDTH=400 HEIGHT=40000></TD></TR></TABLE>",
          { 800, int(std::min<int64_t>(MaxPictureSide, MaxPicturePixels / 800)) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        TToolPage tool(dir.Write("huge.htm", c.html));
        ASSERT_TRUE(OpenPage("test", tool, { 800, 480 }));
        testing::internal::CaptureStderr();
        const TBitmap picture = RenderPage(tool.view, "test");
        const std::string note = testing::internal::GetCapturedStderr();
        EXPECT_EQ(picture.Size(), c.picture);
        EXPECT_NE(note.find("test: the page is "), std::string::npos) << note;
        EXPECT_NE(note.find("painted are " + std::to_string(c.picture.cx) + " x " + std::to_string(c.picture.cy)),
                  std::string::npos)
            << note;
    }
}
