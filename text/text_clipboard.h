// What a text block asks of the clipboard exchange for Copy, Cut and Paste. The application's
// clipboard exchange implements it (TEditorApp::GetPasteJar); tests use a double.
#pragma once

#include <string>
#include <vector>

#include "text/char_data.h"

class TStorageObjectText;

class TTextClipboard {
public:
    virtual ~TTextClipboard() = default;
    // Inserts the clipboard's text into the block's string and records at position, each new
    // character with a copy of the insertion record unless the exchange restores the copied
    // styles; true when something was pasted. Nothing changes when it answers false.
    virtual bool Paste(std::string& text, std::vector<TCharData>& records, int position,
                       const TCharData& insertion, TStorageObjectText* block) = 0;
    // Whether the clipboard holds text to paste.
    virtual bool CanPaste() = 0;
    // Puts the characters start to end - 1 on the clipboard; true when the clipboard opened.
    virtual bool Copy(const std::string& text, const std::vector<TCharData>& records, int start, int end) = 0;
};
