// Feeds any bytes to the HTML reader as a page, checks the element tree it builds, and writes the
// page back and reads that again, so the writers and the reader meet what the reader made.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "model/storage_object_main.h"
#include "reader/read_page.h"
#include "text/storage_object_text.h"

namespace {

// What every text block promises: one record per character, a trailing blank, and elements
// exactly at the characters that stand for them, with the text as their parent.
void Check(TStorageObject& container)
{
    for (auto& child : container.GetChildren()) {
        if (child->GetParent() != &container)
            __builtin_trap();
        if (auto* text = TStorageObject::AsText(child.get())) {
            const std::string& s = text->GetString();
            const auto& records = text->GetCharData();
            if (s.empty() || s.size() != records.size() || s.back() != ' ' || records.back().element)
                __builtin_trap();
            for (size_t i = 0; i < s.size(); ++i) {
                TStorageObject* element = records[i].element;
                const bool stands_for_element = s[i] == TextChar::Embedded || s[i] == TextChar::LineBreak;
                if (stands_for_element != (element != nullptr) || (element && element->GetParent() != text))
                    __builtin_trap();
                if (records[i].anchor && records[i].anchor->GetParent() != text)
                    __builtin_trap();
            }
        }
        Check(*child);
    }
}

std::string ReadAndWrite(const std::string& bytes)
{
    TStorageObjectMain root(nullptr);
    std::istringstream in(bytes);
    ReadPage(in, "", root, nullptr);
    Check(root);
    std::ostringstream out;
    int column = 0;
    root.WriteHtml(out, "/", column);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string written = ReadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    ReadAndWrite(written);
    return 0;
}
