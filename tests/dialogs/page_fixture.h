// What the dialog tests share: the program state of start-up, a private folder, the headless
// backend's scripts, and a page opened in the editor's own view whose elements a test looks up
// by type in document order (embedded images and form fields included); with DialogTest, the
// property dialogs installed as the dialog factory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/property_dialog_factory.h"
#include "outside/data_wizard.h"
#include "outside/image_chooser.h"
#include "outside/picture_makers.h"
#include "platform/file_document.h"
#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"
#include "settings/app_data.h"
#include "tests/support/temp_dir.h"
#include "text/storage_object_text.h"
#include "view/program_state.h"
#include "view/window_view.h"

class PageTest : public testing::Test {
protected:
    void SetUp() override
    {
        StartProgramState();
        Headless().Reset();
    }
    void TearDown() override
    {
        view_.reset();
        document_.reset();
        Headless().Reset();
    }

    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }
    // The texts of the boxes shown so far.
    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const TMessageBoxRecord& box : Headless().Boxes())
            texts.push_back(box.text);
        return texts;
    }

    // Opens the body as page.htm in the test's folder, laid out in a window.
    zarnWindowView& Open(const std::string& body)
    {
        path_ = dir_.Write("page.htm", "<HTML><BODY>\n" + body + "\n</BODY></HTML>\n");
        document_ = std::make_unique<TFileDocument>(path_);
        view_ = std::make_unique<zarnWindowView>(*document_);
        view_->Create();
        view_->SetClientSize({ 600, 400 });
        view_->UpdateWindow();
        return *view_;
    }

    // The elements of the type, in document order.
    template <class T>
    std::vector<T*> All()
    {
        std::vector<T*> found;
        Collect(view_->GetRoot(), found);
        return found;
    }
    template <class T>
    T& Nth(size_t n = 0)
    {
        std::vector<T*> found = All<T>();
        if (n >= found.size())
            throw std::runtime_error("no such element on the page");
        return *found[n];
    }

    // Saves the page and answers its file.
    std::string Saved()
    {
        view_->SaveDocument();
        return ReadAll(path_);
    }

    TempDir dir_;
    std::string path_;
    std::unique_ptr<TFileDocument> document_;
    std::unique_ptr<zarnWindowView> view_;

private:
    template <class T>
    static void Collect(TStorageObject* element, std::vector<T*>& found)
    {
        if (T* t = dynamic_cast<T*>(element))
            found.push_back(t);
        if (auto* text = dynamic_cast<TStorageObjectText*>(element)) {
            for (const TCharData& record : text->GetCharData()) {
                if (record.element)
                    Collect(record.element, found);
            }
        }
        for (auto& child : element->GetChildren())
            Collect(child.get(), found);
    }
};

// Pages whose elements open the property dialogs of the installed factory, which the tests answer
// through dialog scripts.
class DialogTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        InstallPropertyDialogs();
    }
    void TearDown() override
    {
        EXPECT_EQ(Headless().PendingDialogScripts(), 0u) << "a scripted dialog never opened";
        SetDialogFactory(nullptr);
        SetImageChooser(nullptr);
        SetDataWizard(nullptr);
        SetPictureMakers(nullptr);
        PageTest::TearDown();
    }
};
