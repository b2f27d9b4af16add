// Small element classes for the element-core tests, and the check that a page's tree is sound.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/manipulation_object.h"
#include "model/so_layout.h"
#include "platform/headless/headless_backend.h"
#include "platform/message_bar.h"
#include "settings/app_data.h"
#include "tests/support/scoped_settings.h"
#include "tests/support/test_page.h"

// A plain element of any kind, whose size is its frame's and which finds a text when told to.
class TLeaf : public TStorageObject {
public:
    TLeaf(TSOLayout* parent, TPageView* view, int kind = 0) : TStorageObject(parent, view), kind_(kind) { }
    int GetKind() const override { return kind_; }
    TSize GetSize() override { return frame_.Size(); }
    int GetTop() override { return frame_.top; }
    bool Find(const std::string& what, unsigned flags) override
    {
        ++finds;
        return what == match || TStorageObject::Find(what, flags);
    }
    bool Replace(const std::string& what, const std::string& with, unsigned flags) override
    {
        ++replaces;
        return what == match || TStorageObject::Replace(what, with, flags);
    }
    bool GetNextWord(std::string& buffer) override
    {
        if (words.empty())
            return false;
        buffer = words.front();
        words.erase(words.begin());
        return true;
    }
    void ResetWordScan(int index) override { resets.push_back(index); }

    std::string match;
    int finds = 0;
    int replaces = 0;
    std::vector<std::string> words;
    std::vector<int> resets;

private:
    int kind_;
};

// A container of any kind; the variant is what its kind names in descriptions (paragraph style,
// list type, item type, field type).
class TBox : public TSOLayout {
public:
    TBox(TSOLayout* parent, TPageView* view, int kind = 0, int variant = 0)
        : TSOLayout(parent, view), kind_(kind), variant_(variant) { }
    int GetKind() const override { return kind_; }
    TSize GetSize() override { return frame_.Size(); }
    int GetStyle() override { return variant_; }
    int GetListType() override { return variant_; }
    int GetItemType() override { return variant_; }
    void SetItemType(int type) override { variant_ = type; }
    int GetInputType() override { return variant_; }
    void Renumber() override { ++renumbers; }

    int renumbers = 0;

private:
    int kind_;
    int variant_;
};

// A screen object that counts its paints.
class TCountingPiece : public TManipulationObject {
public:
    TCountingPiece(TStorageObject* owner, const TRect& rect) : TManipulationObject(owner)
    {
        SetRect(rect);
    }
    void Paint(TDC&) override { ++paints; }
    int paints = 0;
};

// Builds children under a container.
template <class T = TLeaf, class... Args>
T* Add(TSOLayout* parent, Args... args)
{
    auto child = std::make_unique<T>(parent, parent->GetView(), args...);
    T* raw = child.get();
    parent->AddChild(std::move(child));
    return raw;
}

// Every child's parent is its container; every container's current child is one of its children
// (or, on the page root, the root itself); the active container and the moved element are members
// of the tree.
inline void CollectMembers(TStorageObject* element, std::vector<TStorageObject*>& members)
{
    members.push_back(element);
    auto* container = dynamic_cast<TSOLayout*>(element);
    for (auto& child : element->GetChildren()) {
        EXPECT_EQ(child->GetParent(), container) << "child of kind " << child->GetKind();
        CollectMembers(child.get(), members);
    }
    if (container && container->GetCurrent() && container->GetCurrent() != container) {
        EXPECT_GE(container->IndexOf(container->GetCurrent()), 0) << "current child of kind " << container->GetKind();
    }
}

inline void ExpectTreeSound(TTestView& view)
{
    std::vector<TStorageObject*> members;
    CollectMembers(view.root.get(), members);
    auto member = [&](TStorageObject* e) { return std::find(members.begin(), members.end(), e) != members.end(); };
    if (TSOLayout* active = view.root->GetActiveLayout()) {
        EXPECT_TRUE(member(active)) << "the active container left the page";
    }
    if (TStorageObject* current = view.root->GetCurrent()) {
        EXPECT_TRUE(member(current)) << "the root's current child left the page";
    }
    if (view.app && view.app->moving && view.app->moving->GetView() == &view) {
        EXPECT_TRUE(member(view.app->moving)) << "the moved element left the page";
    }
}

// A page with a view, the move mode, scripted dialogs, a status bar and the settings the element
// core reads; everything is put back when the test ends.
class PageTest : public testing::Test {
protected:
    PageTest() : view(&app)
    {
        THeadlessBackend::Instance().Reset();
        StatusBar = &status;
    }
    ~PageTest() override
    {
        StatusBar = nullptr;
        TSOLayout::SetDeleteWithoutAsking(false);
        THeadlessBackend::Instance().Reset();
    }
    TSOLayout* root() { return view.root.get(); }
    const std::vector<TMessageBoxRecord>& boxes() { return THeadlessBackend::Instance().Boxes(); }

    // Changed through this, or noted in it, a setting is put back when the test ends.
    TScopedSettings settings { { AppKey::ShowRect, 1 }, { AppKey::NotifyOnDelete, 0 } };
    TTestApp app;
    TTestView view;
    TTestDialogs dialogs;
    TMessageBar status;
};
