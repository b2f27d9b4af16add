// Real pages, many of them malformed, through the reader and the writer: every page reads, writes
// back and reads again; the second reading holds the text of the first, and writing it gives the
// same bytes as the first writing (the program's own output is a fixed point), and a browser shows
// the same words of the written page as of the source, as libxml2's HTML parser finds them. Every
// page also lays out and paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>
#include <libxml/xmlstring.h>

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

// Pages whose shown words, as libxml2 finds them, differ from the source's, with the reason.
struct WordsDiffer {
    const char* page;
    const char* reason;
};
// Where the program shows what a browser shows and libxml2 reads either page otherwise.
constexpr WordsDiffer libxml2_differs[] = {
    {"testbase-case-1072528.html", "\"<!D ...>\" is a bogus comment to browsers; libxml2 shows it as text"},
    {"testbase-case-433012.html", "browsers read the older names without \";\" (\"&AElig=\"); libxml2 does not"},
    {"unknown-case-570027.html", "browsers read \"&nbsp\" without \";\"; libxml2 does not"},
    {"testbase-case-445557.html", "browsers read &#150; as Windows-1252's dash; libxml2 as a control character"},
    {"testbase-case-438658.html", "a TITLE without its end tag takes the rest of the page, in browsers too"},
    {"unknown-case-540555.html", "\"<title />\" opens a TITLE that takes the rest of the page, in browsers too"},
};
// Where the program still changes what the page shows.
constexpr WordsDiffer known_gaps[] = {
    {"testbase-case-996484.html", "a SPAN inside a paragraph is kept as raw HTML after it: \"xx<span>yy\" shows two lines"},
    {"testbase-case-533233.html", "a SCRIPT inside a paragraph is kept as raw HTML after it: the text around it parts"},
    {"testbase-case-588061.html", "FONT COLOR in centred text is kept as raw HTML, each piece centred on its own line"},
    {"testbase-case-427818.html", "a quoted value missing its closing quote ends at \">\"; browsers take the link's text "
                                  "into the value"},
    {"testbase-case-445394.html", "the same: a value missing its closing quote ends at \">\""},
};

// The reason the page's shown words may differ, or null.
const char* WordsMayDiffer(const std::string& page)
{
    using List = std::span<const WordsDiffer>;
    for (List list : {List(libxml2_differs), List(known_gaps)}) {
        for (const WordsDiffer& entry : list) {
            if (page == entry.page)
                return entry.reason;
        }
    }
    return nullptr;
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

// Elements inside which text runs on; any other element starts and ends a run of words.
bool IsInline(std::string_view name)
{
    static const std::set<std::string_view> names = {
        "a", "abbr", "acronym", "b", "big", "blink", "cite", "code", "del", "dfn", "em", "font", "i",
        "ins", "kbd", "label", "nobr", "q", "s", "samp", "small", "span", "strike", "strong", "sub",
        "sup", "tt", "u", "var",
    };
    return names.contains(name);
}

void AddShownText(const xmlNode* node, std::string& out)
{
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            out += reinterpret_cast<const char*>(node->content);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const std::string_view name = reinterpret_cast<const char*>(node->name);
        // The title shows in the window's caption, and the page writer gives a page without one
        // a title of its own.
        if (name == "script" || name == "style" || name == "title")
            continue;
        const bool runs_on = IsInline(name);
        if (!runs_on)
            out += ' ';
        AddShownText(node->children, out);
        if (!runs_on)
            out += ' ';
    }
}

// The charset a browser reads the page in, as libxml2 names it: the byte-order mark's (found by
// libxml2), else the first declared one that is known, else UTF-8 when nothing is declared and the
// bytes are UTF-8, else Windows-1252; browsers read the Latin-1 and ASCII names as Windows-1252.
std::string BrowserCharset(const std::string& html)
{
    if (html.starts_with("\xEF\xBB\xBF") || html.starts_with("\xFF\xFE") || html.starts_with("\xFE\xFF"))
        return {};
    static const std::regex declared(R"(<meta[^>]*charset\s*=\s*["']?([-A-Za-z0-9_:.]+))", std::regex::icase);
    std::smatch match;
    if (std::regex_search(html, match, declared)) {
        std::string name = match[1];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string bare = name;
        std::erase_if(bare, [](char c) { return c == '-' || c == '_'; });
        static const std::set<std::string> latin = {"usascii", "ascii", "iso88591", "latin1", "windows1252", "cp1252"};
        xmlCharEncodingHandlerPtr handler = latin.contains(bare) ? nullptr : xmlFindCharEncodingHandler(name.c_str());
        if (!handler)
            return "windows-1252";
        xmlCharEncCloseFunc(handler);
        return name;
    }
    return xmlCheckUTF8(reinterpret_cast<const xmlChar*>(html.c_str())) ? "utf-8" : "windows-1252";
}

// Windows-1252 bytes as UTF-8, as a browser decodes them: the five bytes the set leaves undefined
// stand for the control characters of the same number.
std::string Windows1252ToUtf8(const std::string& bytes)
{
    static constexpr char16_t high[32] = {
        0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160, 0x2039, 0x152, 0x8D, 0x17D, 0x8F,
        0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178,
    };
    std::string out;
    for (unsigned char c : bytes) {
        const unsigned cp = c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The words a browser shows of a page, as libxml2's HTML parser finds them (not ours): the text
// outside tags, scripts, styles and comments, references decoded, taken apart at whitespace and
// no-break spaces, each word with the number of times it occurs.
std::map<std::string, int> ShownWords(const std::string& html)
{
    std::map<std::string, int> words;
    std::string charset = BrowserCharset(html);
    // libxml2's converter stops at the bytes Windows-1252 leaves undefined, where browsers go on.
    const std::string bytes = charset == "windows-1252" ? Windows1252ToUtf8(html) : html;
    if (charset == "windows-1252")
        charset = "utf-8";
    htmlDocPtr doc = htmlReadMemory(bytes.data(), int(bytes.size()), nullptr, charset.empty() ? nullptr : charset.c_str(),
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET
                                        | (charset.empty() ? 0 : HTML_PARSE_IGNORE_ENC));
    if (!doc)
        return words;
    std::string text;
    AddShownText(xmlDocGetRootElement(doc), text);
    xmlFreeDoc(doc);
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))
               && text.compare(end, 2, "\xC2\xA0") != 0)
            ++end;
        if (end > i)
            ++words[text.substr(i, end - i)];
        i = end == text.size() ? end : end + (text[end] == '\xC2' ? 2 : 1);
    }
    return words;
}

// The words one count has more of than the other, with how many more.
std::string WordsBeyond(const std::map<std::string, int>& these, const std::map<std::string, int>& those)
{
    std::string out;
    for (const auto& [word, count] : these) {
        const auto other = those.find(word);
        const int more = count - (other == those.end() ? 0 : other->second);
        if (more > 0)
            out += " \"" + word + "\"" + (more > 1 ? " x" + std::to_string(more) : "");
    }
    return out;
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
    // What a browser shows of the page is what it showed of the source.
    if (const char* reason = WordsMayDiffer(GetParam())) {
        RecordProperty("shown words", reason);
        return;
    }
    const auto source_words = ShownWords(source);
    const auto written_words = ShownWords(written);
    EXPECT_TRUE(written_words == source_words)
        << "lost:" << WordsBeyond(source_words, written_words) << "\nadded:" << WordsBeyond(written_words, source_words);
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
