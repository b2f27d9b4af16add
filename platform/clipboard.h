// The clipboard and the PRIMARY selection (what middle-click pastes on Linux). Each holds the
// program's own format beside plain text: bytes of the program under the registered name
// "ZARN_HTML" (a MIME type of ours on the desktop), and the text. Inside the program text is
// Windows-1252; on the desktop it is UTF-8, converted here with the project's own table
// (platform/charset.h). The installed backend keeps the data: the wx backend on the desktop's
// clipboard (platform/wx/), the headless backend in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* ClipboardHtmlFormat = "ZARN_HTML";
// The MIME type the format travels under on the desktop.
inline constexpr const char* ClipboardHtmlMimeType = "application/x-zarn-html";

enum class TClipboardKind { Clipboard, Primary };

// What a clipboard holds, as the desktop has it: the program's HTML bytes and UTF-8 text, each
// absent when the clipboard has no such format.
struct TClipboardData {
    std::optional<std::string> Html;
    std::optional<std::string> Utf8Text;
};

// Puts html (the program's bytes; empty: none) and text (Windows-1252) on the clipboard,
// replacing what it held.
void SetClipboard(std::string_view html, std::string_view text, TClipboardKind kind = TClipboardKind::Clipboard);
// Whether the clipboard holds text, without taking it.
bool ClipboardHasText(TClipboardKind kind = TClipboardKind::Clipboard);
// The program's HTML bytes on the clipboard; nothing when it holds none.
std::optional<std::string> GetClipboardHtml(TClipboardKind kind = TClipboardKind::Clipboard);
// The clipboard's text in Windows-1252; nothing when it holds none. A character the set does not
// hold is kept as its reference behind KeptReferenceMark (platform/charset.h), as a page read keeps
// it, so nothing pasted is lost; a byte that is not well-formed UTF-8 is read as its Windows-1252
// character.
std::optional<std::string> GetClipboardText(TClipboardKind kind = TClipboardKind::Clipboard);
