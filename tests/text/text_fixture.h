// What the text tests share: settings pinned per test, stand-ins for embedded elements and anchors
// that write a fixed tag and log their deletion, and helpers that fill a text as the reader does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/storage_object.h"
#include "settings/app_data.h"
#include "tests/support/scoped_settings.h"
#include "text/storage_object_text.h"

// The names of the stand-ins deleted so far, in order, and how often any of them wrote HTML.
struct DoubleLog {
    std::vector<std::string> deleted;
    int html_writes = 0;
};

// An image (kind 14), line break (15), form field (6) or anchor (16) that writes a fixed tag.
class ElementDouble : public TStorageObject {
public:
    ElementDouble(TSOLayout* parent, int kind, std::string html, std::string text, DoubleLog& log,
                  std::string name)
        : TStorageObject(parent, nullptr), kind_(kind), html_(std::move(html)), text_(std::move(text)),
          log_(log), name_(std::move(name))
    {
    }
    ~ElementDouble() override { log_.deleted.push_back(name_); }

    int GetKind() const override { return kind_; }
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override
    {
        last_folder = folder;
        ++log_.html_writes;
        os << html_;
        column += int(html_.size());
        return column;
    }
    int WriteText(std::ostream& os, int& column) override
    {
        os << text_;
        column += int(text_.size());
        return column;
    }

    std::string last_folder;

private:
    int kind_;
    std::string html_;
    std::string text_;
    DoubleLog& log_;
    std::string name_;
};

// Pins the settings the text reads to their shipped defaults and restores them afterwards.
class TextTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.SetInt(AppKey::UseEndP, 1);
        settings.SetInt(AppKey::FileLine, 80);
        settings.SetInt(AppKey::UseIsoSet, 1);
        settings.SetInt(AppKey::CombineStyles, 1);
    }

    // Characters before the trailing blank, each with a record of the text's kind.
    static void Append(TStorageObjectText& t, std::string_view chars, uint32_t flags = 0,
                       uint8_t size = 0, TStorageObject* anchor = nullptr)
    {
        for (char c : chars)
            Insert(t, c, nullptr, anchor, size, flags);
    }
    // An element at its character (27 for images and fields, 13 for line breaks).
    static void Embed(TStorageObjectText& t, TStorageObject* element, uint32_t flags = 0,
                      uint8_t size = 0, TStorageObject* anchor = nullptr)
    {
        const char c = element->GetKind() == ElementKind::LineBreak ? TextChar::LineBreak
                                                                     : TextChar::Embedded;
        Insert(t, c, element, anchor, size, flags);
    }
    ElementDouble* Double(TStorageObjectText& t, int kind, std::string html, std::string text = "",
                          std::string name = "")
    {
        return new ElementDouble(&t, kind, std::move(html), std::move(text), log_, std::move(name));
    }

    static std::string Html(TStorageObjectText& t, int& column, const std::string& folder = "/pages/")
    {
        std::ostringstream os;
        t.WriteHtml(os, folder, column);
        return os.str();
    }
    static std::string Html(TStorageObjectText& t)
    {
        int column = 0;
        return Html(t, column);
    }

    DoubleLog log_;
    // Changed through this, or noted in it, a setting is put back when the test ends.
    TScopedSettings settings;

private:
    static void Insert(TStorageObjectText& t, char c, TStorageObject* element, TStorageObject* anchor,
                       uint8_t size, uint32_t flags)
    {
        const int kind = t.GetStyle();
        const int at = t.Length();
        const TCharData record(nullptr, nullptr, size, TStorageObjectText::KindSizeDelta(kind),
                               flags | TStorageObjectText::KindBits(kind));
        if (element)
            t.EmbedElement(at, std::unique_ptr<TStorageObject>(element), record);
        else
            t.AppendChars(std::string_view(&c, 1), record);
        if (anchor)
            CoverWithLink(t, at, at + 1, anchor);
    }

protected:
    // The characters come under the anchor; the text takes it the first time it meets it.
    static void CoverWithLink(TStorageObjectText& t, int start, int end, TStorageObject* anchor)
    {
        const auto& records = t.GetCharData();
        if (std::any_of(records.begin(), records.end(), [&](const TCharData& r) { return r.anchor == anchor; }))
            t.CoverWithLink(start, end, anchor);
        else
            t.CoverWithLink(start, end, std::unique_ptr<TStorageObject>(anchor));
    }

private:};
