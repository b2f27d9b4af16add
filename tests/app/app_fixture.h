// What the application tests share: a private data root per test (so settings, recent files and
// the lock start empty), the headless backend's scripts, and the application itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dialogs/program_dialogs.h"
#include "resources/app_command_ids.h"
#include "app/zarn_app.h"
#include "platform/caret.h"
#include "platform/folders.h"
#include "platform/headless/headless_backend.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/path.h"
#include "settings/app_data.h"
#include "tests/support/temp_dir.h"
#include "view/program_state.h"

class AppTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* home = std::getenv("VEXU_HOME");
        saved_home_ = home ? home : "";
        setenv("VEXU_HOME", home_.File("home").c_str(), 1);
        std::string error;
        ASSERT_TRUE(PrepareFolders(ShippedDataFolder(), &error)) << error;
        StartProgramState();
        saved_folder_ = CurrentFolder();
        Headless().Reset();
        HelpPagesShown().clear();
        Caret().Destroy();
    }
    void TearDown() override
    {
        app_.reset();
        Headless().Reset();
        SetCurrentFolder(saved_folder_);
        setenv("VEXU_HOME", saved_home_.c_str(), 1);
    }

    static THeadlessBackend& Headless() { return THeadlessBackend::Instance(); }

    // The application, started as the program starts it (the settings and fonts first); the
    // welcome dialog answers choice.
    zarnApp& Start(int choice = 0)
    {
        StartProgramState();
        app_ = std::make_unique<zarnApp>();
        app_->SetWelcomeDialog([choice](TWindow&) { return choice; });
        app_->InitInstance();
        return *app_;
    }
    // The application ended as at shutdown and started again.
    zarnApp& Restart(int choice = 0)
    {
        app_.reset();
        return Start(choice);
    }

    TMyDocManager& Docs() { return app_->GetDocManager(); }
    TFileDocument* Current() { return Docs().GetCurrentDoc(); }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (TFileDocument* document : Docs().GetDocuments())
            titles.push_back(document->GetTitle());
        return titles;
    }
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const TMessageBoxRecord& box : Headless().Boxes())
            texts.push_back(box.text);
        return texts;
    }
    std::string Home() const { return VexuHome(); }
    // A page file below the data root.
    std::string Page(const std::string& relative, const std::string& html = "<P>text</P>")
    {
        const std::string path = Home() + relative;
        MakeFolders(PathFolder(path));
        std::string bytes = html;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    TempDir home_;
    std::string saved_home_;
    std::string saved_folder_;
    std::unique_ptr<zarnApp> app_;
};
