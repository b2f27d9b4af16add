// The clipboard exchange of the text blocks. Other programs see plain text; within the program a
// copy also keeps, in the jar, the style of each copied character and copies of the images and line
// breaks among them, and marks the clipboard with a format of its own ("ZARN_HTML") that holds the
// copied characters. A paste that finds that format still holding the text the jar copied restores
// the styles, images and line breaks; any other paste gives the characters the style of the place
// they go to. One jar per process: the application makes it on first use and owns it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_clipboard.h"

class TPasteJar : public TTextClipboard {
public:
    // Copies: the copied characters go on the clipboard as text (an embedded image or form field
    // as a blank, a line break as a line feed) and under the program's format; the jar keeps one
    // style per character and copies of the images and line breaks.
    bool Copy(std::string_view text, std::span<const TCharData> records) override;
    // Pastes: the program's own copy with its kept styles; foreign text with the insertion style,
    // a carriage return and line feed, a lone carriage return and a lone line feed each becoming
    // one line break, a tab and every other control character a blank, a character that
    // Windows-1252 lacks kept as its reference. A hit counter pasted into a page that has one is
    // left out.
    std::optional<TPastedText> Paste(const TCharData& insertion, TStorageObjectText& block) override;
    bool CanPaste() override;
    // Drops what the last copy kept.
    void Clear();

private:
    // What a copy keeps of one character: its style and a copy of its image or line break.
    struct TKept {
        std::unique_ptr<TStorageObject> element;
        uint8_t sizeCode = 0;
        uint32_t styleFlags = 0;
    };

    std::optional<TPastedText> Restore(const TCharData& insertion, TStorageObjectText& block);

    // The characters of the last copy as the program's format holds them; one kept entry each.
    std::string copied_;
    std::vector<TKept> kept_;
};
