// Plain-text import: the text of a file becomes paragraphs, taken apart at the paragraph separator
// of the settings. Inside a paragraph a line end becomes a line break and any other whitespace a
// blank; nothing else is changed, so the text keeps its spacing exactly.
#include "reader/text_import.h"

#include <fstream>
#include <string>
#include <utility>

#include "model/storage_object_eol.h"
#include "model/storage_object_main.h"
#include "platform/charset.h"
#include "reader/parse.h"
#include "settings/app_data.h"
#include "text/storage_object_text.h"

namespace {

// A paragraph takes this many characters; the text goes on in a new one.
constexpr size_t MaxParagraphLength = 15000;

// The separator of the settings. An empty one would never match and the window that looks for it
// would hold nothing, so it counts as the default, an empty line.
std::string Separator()
{
    std::string separator;
    AppData.GetString(AppKey::ParagraphBreak, separator);
    return separator.empty() ? std::string("\n\n") : separator;
}

class TParagraphs {
public:
    TParagraphs(TSOLayout* container, TPageView* view) : container_(container), view_(view) { Start(); }

    void Start()
    {
        auto text = std::make_unique<TStorageObjectText>(container_, view_, TextKind::Paragraph);
        current_ = text.get();
        container_->AddChild(std::move(text));
    }

    // A line feed is a line break (or, at the end, a blank like any other whitespace).
    void Add(char c, bool line_feed_breaks)
    {
        if (size_t(current_->Length()) >= MaxParagraphLength) {
            Start();
            Add(c, line_feed_breaks);
            return;
        }
        if (c == '\n' && line_feed_breaks) {
            current_->EmbedElement(current_->Length(), std::make_unique<TStorageObjectEOL>(current_, view_), TCharData());
            return;
        }
        if (Parse::IsSpace(static_cast<unsigned char>(c)))
            c = ' ';
        current_->AppendChars(std::string_view(&c, 1), TCharData());
    }

private:
    TSOLayout* container_;
    TPageView* view_;
    TStorageObjectText* current_ = nullptr;
};

} // namespace

void Parse::ImportPlainText()
{
    const std::string separator = Separator();
    TCharSource& source = state_->source;
    // The window: as many characters as the separator has, sliding over the input.
    std::string window;
    bool ended = false;
    auto fill = [&] {
        window.clear();
        while (window.size() < separator.size()) {
            const int c = source.Get();
            if (c == EndOfInput) {
                ended = true;
                return;
            }
            window += char(c);
        }
    };
    fill();
    TParagraphs paragraphs(container_, view_);
    while (!ended) {
        if (EqualsNoCase(window, separator)) {
            fill();
            paragraphs.Start();
            if (ended)
                break;
        }
        paragraphs.Add(window.front(), true);
        window.erase(0, 1);
        const int c = source.Get();
        if (c == EndOfInput)
            ended = true;
        else
            window += char(c);
    }
    for (char c : window)
        paragraphs.Add(c, false);
}

void ImportText(std::istream& stream, std::string_view page_path, TStorageObjectMain& root, TPageView* view)
{
    // A text file has no charset of its own to declare: a byte-order mark names one, else bytes
    // that are UTF-8 holding a character of more than one byte are UTF-8, else Windows-1252.
    std::string bytes = ReadWholeStream(stream);
    TPageCharset charset;
    if (!CharsetOfMark(bytes, charset) && LooksLikeUtf8(bytes))
        charset.kind = TPageCharset::Utf8;
    Parse top(DecodePage(std::move(bytes), charset), page_path, &root, view);
    top.ImportPlainText();
}

bool ImportTextFile(std::string_view path, TStorageObjectMain& root, TPageView* view)
{
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file)
        return false;
    ImportText(file, path, root, view);
    return true;
}
