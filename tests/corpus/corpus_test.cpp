// Real pages, many of them malformed, through the reader and the writer: every page reads, writes
// back and reads again; the second reading holds the text of the first, and writing it gives the
// same bytes as the first writing (the program's own output is a fixed point). Every page also
// lays out and paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reader/parse.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_view.h"
#include "text/storage_object_text.h"

namespace {

const std::string CorpusFolder = VEXU_SOURCE_DIR "/tests/corpus/tidy-cases";

std::vector<std::string> CorpusPages()
{
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder)) {
        if (entry.path().extension() == ".html")
            pages.push_back(entry.path().filename().string());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

void AddText(TStorageObject& element, std::string& out)
{
    auto add_blank = [&out] {
        if (!out.empty() && out.back() != ' ')
            out += ' ';
    };
    if (auto* text = TStorageObject::AsText(&element)) {
        if (text->GetStyle() == TextKind::RawHtml)
            return;
        const std::string& s = text->GetString();
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const TStorageObject* embedded = text->GetCharData()[i].element;
            // A line break separates words on screen as a blank does.
            if (Parse::IsSpace(c) || (embedded && embedded->GetKind() == ElementKind::LineBreak))
                add_blank();
            else if (!embedded)
                out += char(c);
        }
        add_blank();
        return;
    }
    for (auto& child : element.GetChildren())
        AddText(*child, out);
}

// The path, after the bytes were written there.
const std::string& Written(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// One reading of a page as the editor makes it: the page's bytes in the file at path, opened in a
// view, laid out for a window of the width when one is given.
struct Reading {
    Reading(const std::string& html, const std::string& path, int width = 0) : page(Written(path, html))
    {
        OpenPage("corpus", page, { width, 480 });
    }
    std::string Html(const std::string& folder)
    {
        std::ostringstream os;
        int column = 0;
        EXPECT_GE(page.view.GetRoot()->WriteHtml(os, folder, column), 0);
        return os.str();
    }
    // What a reader of the page sees: the characters of the texts in page order, raw HTML left
    // out, with a blank between texts and every run of whitespace taken as one blank.
    std::string Text()
    {
        std::string text;
        AddText(*page.view.GetRoot(), text);
        return text;
    }

    TToolPage page;
};

} // namespace

class CorpusTest : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { StartProgramState(); }

    TempDir dir_;
};

TEST_P(CorpusTest, ReadsWritesAndReadsAgain)
{
    std::string source;
    ASSERT_TRUE(ReadFileBytes(CorpusFolder + "/" + GetParam(), source));
    const std::string path = dir_.File("page.htm");
    const std::string folder = dir_.Path() + "/";

    Reading first(source, path);
    const std::string written = first.Html(folder);
    Reading second(written, path);
    const std::string rewritten = second.Html(folder);
    EXPECT_EQ(second.Text(), first.Text());
    EXPECT_EQ(rewritten, written);
}

// Layout and painting at a narrow and a common window width; what matters is that nothing
// breaks, and that a page with letters paints something.
TEST_P(CorpusTest, LaysOutAndPaints)
{
    std::string source;
    ASSERT_TRUE(ReadFileBytes(CorpusFolder + "/" + GetParam(), source));
    for (int width : {120, 800}) {
        SCOPED_TRACE(width);
        Reading page(source, dir_.File("page.htm"), width);
        const TBitmap picture = RenderPage(page.page.view);
        const std::string text = page.Text();
        const bool has_letters = std::any_of(text.begin(), text.end(), [](char c) {
            return c > 0 && std::isalnum(static_cast<unsigned char>(c));
        });
        if (!has_letters)
            continue;
        const TColor background = page.page.view.GetRoot()->GetBackgroundColor();
        bool painted = false;
        for (int y = 0; y < picture.Height() && !painted; ++y) {
            for (int x = 0; x < picture.Width() && !painted; ++x)
                painted = picture.GetPixel(x, y) != background;
        }
        EXPECT_TRUE(painted) << text.substr(0, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(TidyCases, CorpusTest, testing::ValuesIn(CorpusPages()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.rfind('.'));
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });
