// What the reader tests share: settings pinned per test, reading a page from a string, and a dump
// of the element tree that reads as one line per element.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/storage_object_anchor.h"
#include "model/storage_object_eol.h"
#include "model/storage_object_hr.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "model/storage_object_main.h"
#include "reader/read_page.h"
#include "settings/app_data.h"
#include "tests/support/scoped_settings.h"
#include "tests/support/test_page.h"
#include "text/storage_object_text.h"

class ReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.SetInt(AppKey::ParseTables, 1);
        settings.SetInt(AppKey::CombineStyles, 1);
        settings.SetInt(AppKey::UseEndP, 1);
        settings.SetInt(AppKey::FileLine, 80);
        settings.SetInt(AppKey::UseIsoSet, 1);
    }

    // The page root of a page read from html; the elements get the view, when there is one.
    static std::unique_ptr<TStorageObjectMain> Read(const std::string& html,
                                                    const std::string& path = "/pages/site/index.htm",
                                                    TPageView* view = nullptr)
    {
        auto root = std::make_unique<TStorageObjectMain>(view);
        std::istringstream in(html);
        ReadPage(in, path, *root, view);
        return root;
    }

    // The characters of a text before its trailing blank, with control characters spelled out
    // and each run of a link in brackets.
    static std::string Chars(TStorageObjectText& text)
    {
        std::string out;
        const std::string& s = text.GetString();
        const auto& records = text.GetCharData();
        const TStorageObject* link = nullptr;
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            if (records[i].anchor != link) {
                if (link)
                    out += ']';
                link = records[i].anchor;
                if (link)
                    out += '[';
            }
            switch (s[i]) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case 27: out += "\\e"; break;
            default: out += s[i];
            }
        }
        if (link)
            out += ']';
        return out;
    }

    // One line per child of the container: the block (centred, {extra attributes}) and its text.
    static std::string Dump(TStorageObject& container)
    {
        static const char* const kinds[] = {"bare", "P", "BLOCKQUOTE", "PRE", "ADDRESS", "H1",
                                            "H2", "H3", "H4", "H5", "H6", "raw"};
        std::string out;
        for (auto& child : container.GetChildren()) {
            if (!out.empty())
                out += '\n';
            if (child->IsCentered())
                out += "center ";
            auto* text = TStorageObject::AsText(child.get());
            if (!text) {
                out += "kind " + std::to_string(child->GetKind());
                continue;
            }
            out += kinds[text->GetStyle()];
            if (!text->GetExtraAttributes().empty())
                out += " {" + text->GetExtraAttributes() + "}";
            out += " \"" + Chars(*text) + "\"";
        }
        return out;
    }

    static TStorageObjectText& TextAt(TStorageObjectMain& root, size_t index)
    {
        return *TStorageObject::AsText(root.GetChildren().at(index).get());
    }

    static std::string Write(TStorageObjectMain& root, const std::string& folder)
    {
        std::ostringstream os;
        int column = 0;
        root.WriteHtml(os, folder, column);
        return os.str();
    }

    // Changed through this, or noted in it, a setting is put back when the test ends.
    TScopedSettings settings;
};
