// Plain-text import: paragraphs at the separator, line breaks at the other line ends, the text's
// spacing kept.
#include <gtest/gtest.h>

#include "reader/text_import.h"
#include "tests/reader/reader_fixture.h"
#include "tests/support/temp_dir.h"

class TextImportTest : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        settings.SetString(AppKey::ParagraphBreak, "\n\n");
    }

    static std::unique_ptr<TStorageObjectMain> Import(const std::string& text, TPageView* view = nullptr)
    {
        auto root = std::make_unique<TStorageObjectMain>(view);
        std::istringstream in(text);
        ImportText(in, "", *root, view);
        return root;
    }

    // The paragraphs' characters, " | " between paragraphs; a line break is "\r".
    static std::string Paragraphs(TStorageObjectMain& root)
    {
        std::string out;
        for (auto& child : root.GetChildren()) {
            auto* text = TStorageObject::AsText(child.get());
            if (!text || text->GetStyle() != TextKind::Paragraph)
                return "not a paragraph";
            if (&child != &root.GetChildren().front())
                out += " | ";
            out += Chars(*text);
        }
        return out;
    }
};

TEST_F(TextImportTest, ParagraphsAndLineBreaks)
{
    struct Case {
        const char* text;
        const char* paragraphs;
    } cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"first\nsecond", "first\\rsecond"},
        {"block one\n\nblock two", "block one | block two"},
        {"\n\nafter", " | after"},
        {"a\n\n\nb", "a | \\rb"},
        {"a\n\n\n\nb", "a | \\r\\rb"},
        {"a\nb\n", "a\\rb "},
        {"a\n\n", "a | "},
        {"\n", " "},
        {"tab\there  two  blanks", "tab here  two  blanks"},
        {"feed\fvertical\v.", "feed vertical ."},
        // Windows line ends and lone carriage returns are read as line feeds.
        {"dos\r\nlines\r\n\r\nnext", "dos\\rlines | next"},
        {"old\rmac\r\rtext", "old\\rmac | text"},
        // Markup is text.
        {"<B>not bold</B> &amp;", "<B>not bold</B> &amp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        auto root = Import(c.text);
        EXPECT_EQ(Paragraphs(*root), c.paragraphs);
    }
}

// A UTF-8 file, with its byte-order mark or without, is read as UTF-8; bytes that are not UTF-8
// are Windows-1252 characters.
TEST_F(TextImportTest, TheFilesCharset)
{
    struct Case {
        std::string text;
        std::string paragraphs;
    } cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC" "5", "caf\xE9 \x80" "5"},
        {"\xEF\xBB\xBF" "caf\xC3\xA9\n\ndeux", "caf\xE9 | deux"},
        {"\xEF\xBB\xBFplain", "plain"},
        // Beyond Windows-1252: kept as a reference, as in a page.
        {"I \xE2\x99\xA5 it", "I " + KeptReference(0x2665) + " it"},
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        {"caf\xC3\xA9 or caf\xE9", "caf\xC3\xA9 or caf\xE9"},
        {"na\xEFve", "na\xEFve"},
        {std::string("\xFF\xFE" "a\0\xE9\0", 6), "a\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        auto root = Import(c.text);
        EXPECT_EQ(Paragraphs(*root), c.paragraphs);
    }
}

TEST_F(TextImportTest, RecordsAreEmptyButForTheLineBreaks)
{
    TTestView view;
    auto root = Import("x\ny", &view);
    ASSERT_EQ(root->GetChildren().size(), 1u);
    TStorageObjectText& text = TextAt(*root, 0);
    EXPECT_EQ(text.GetParent(), root.get());
    EXPECT_EQ(text.GetView(), &view);
    const auto& records = text.GetCharData();
    ASSERT_EQ(records.size(), 4u);
    for (size_t i : {0u, 2u, 3u})
        EXPECT_EQ(records[i], TCharData()) << i;
    auto* line_break = dynamic_cast<TStorageObjectEOL*>(records[1].element);
    ASSERT_NE(line_break, nullptr);
    EXPECT_EQ(line_break->GetParent(), &text);
    EXPECT_EQ(line_break->GetView(), &view);
    EXPECT_EQ(line_break->GetClear(), ClearCode::None);
    EXPECT_EQ(records[1].anchor, nullptr);
}

TEST_F(TextImportTest, LongTextIsSplitWithNothingLost)
{
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += char('a' + i % 26);
    auto root = Import(text);
    ASSERT_EQ(root->GetChildren().size(), 3u);
    std::string joined;
    for (size_t i = 0; i < 3; ++i) {
        const std::string& s = TextAt(*root, i).GetString();
        EXPECT_EQ(s.size() - 1, i < 2 ? 15000u : 10000u);
        joined += s.substr(0, s.size() - 1);
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TextImportTest, SeparatorOfTheSettings)
{
    struct Case {
        const char* separator;
        const char* text;
        const char* paragraphs;
    } cases[] = {
        // Letters of the separator match in either case.
        {"--", "one--two-three", "one | two-three"},
        {"<p>", "one<P>two<p>", "one | two | "},
        // Right after a separator the window is not looked at again.
        {"\n", "a\nb\n\nc", "a | b | \\rc"},
        // An empty separator is an empty line, so the import always moves on.
        {"", "a\nb\n\nc", "a\\rb | c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        settings.SetString(AppKey::ParagraphBreak, c.separator);
        auto root = Import(c.text);
        EXPECT_EQ(Paragraphs(*root), c.paragraphs);
    }
}

TEST_F(TextImportTest, FileIsReadAndWrittenAsParagraphs)
{
    TempDir dir;
    TStorageObjectMain root(nullptr);
    EXPECT_FALSE(ImportTextFile(dir.File("missing.txt"), root, nullptr));
    EXPECT_TRUE(root.GetChildren().empty());

    ASSERT_TRUE(ImportTextFile(dir.Write("notes.txt", "Dear  <you>,\nhello.\n\nBye"), root, nullptr));
    const std::string page = Write(root, dir.Path() + "/");
    EXPECT_NE(page.find("<P>Dear  &lt;you&gt;,<BR>hello.\n</P>\n<P>Bye\n</P>"), std::string::npos) << page;
}
