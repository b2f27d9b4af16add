// The clipboard, converted between the program's Windows-1252 text and the desktop's UTF-8.
#include "platform/clipboard.h"

#include "platform/backend.h"
#include "platform/charset.h"

void SetClipboard(std::string_view html, std::string_view text, TClipboardKind kind)
{
    TClipboardData data;
    // An empty html leaves Html unset, so the backend is handed no HTML format rather than one of
    // zero bytes.
    if (!html.empty())
        data.Html = std::string(html);
    data.Utf8Text = Cp1252ToUtf8(text);
    Backend().SetClipboard(kind, data);
}

bool ClipboardHasText(TClipboardKind kind)
{
    return Backend().ClipboardHasText(kind);
}

std::optional<std::string> GetClipboardHtml(TClipboardKind kind)
{
    return Backend().GetClipboard(kind).Html;
}

std::optional<std::string> GetClipboardText(TClipboardKind kind)
{
    std::optional<std::string> text = Backend().GetClipboard(kind).Utf8Text;
    // The optional is tested first because dereferencing an empty one is undefined; a clipboard
    // without text reaches the caller as nullopt.
    if (text)
        text = Utf8ToCp1252(*text);
    return text;
}
