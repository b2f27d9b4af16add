// What a text block asks of the clipboard exchange for Copy, Cut and Paste. The application's
// clipboard exchange implements it (TEditorApp::GetPasteJar, view/paste_jar.h).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/storage_object.h"
#include "text/char_data.h"

class TStorageObjectText;

// The characters a paste brings, one record per character. The new embedded elements (images and
// line breaks, made with the block's view) are held in elements until the block takes them; each
// record's element is one of them, or none.
struct TPastedText {
    std::string text;
    std::vector<TCharData> records;
    std::vector<std::unique_ptr<TStorageObject>> elements;
};

class TTextClipboard {
public:
    virtual ~TTextClipboard() = default;
    // The clipboard's text as the block takes it at its caret: each character with a copy of the
    // insertion record, unless the exchange restores the styles it kept when it copied. Nothing
    // when the clipboard holds no text.
    virtual std::optional<TPastedText> Paste(const TCharData& insertion, TStorageObjectText& block) = 0;
    // Whether the clipboard holds text to paste.
    virtual bool CanPaste() = 0;
    // Puts characters and their records (one per character) on the clipboard; true when the
    // clipboard took them.
    virtual bool Copy(std::string_view text, std::span<const TCharData> records) = 0;
};
