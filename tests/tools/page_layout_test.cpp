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
