// Start-up and shutdown: the single-instance check, the splash settings, the welcome dialog's
// choice, files named at start, the frame's place and the settings saved at the end.
#include "tests/app/app_fixture.h"

#include "app/program.h"
#include "app/splash.h"
#include "platform/profile.h"
#include "platform/single_instance.h"

namespace {

using Strings = std::vector<std::string>;

// Takes the program through its whole run, from the instance lock and the splash settings through
// the welcome choice to the settings written on exit. OwlMain is the outer layer, which takes the
// lock and turns exceptions into a message box and a result. The later tests build the application
// directly and call InitInstance, or use the fixture's Start and Restart. Values pass from one run
// to the next through AppData and the profile files, so several tests set these before a start or
// read them after a close.
TEST_F(AppTest, OnlyOneProgramRunsPerDataRootAndALeftOverLockFileIsNoProgram)
{
    TSingleInstanceLock first;
    // A file left behind by a program that crashed holds no lock.
    FILE* stale = std::fopen(first.Path().c_str(), "w");
    std::fclose(stale);
    // The lock file already exists here, so its mere presence must not count as a running program.
    ASSERT_TRUE(first.Acquire());
    TSingleInstanceLock second;
    EXPECT_EQ(second.Path(), first.Path());
    // The lock is refused even to a second object in the same process, which lets one test play
    // both programs.
    EXPECT_FALSE(second.Acquire());
    int ran = 0;
    // With the lock held by first, OwlMain returns -1 and never calls the run function, so ran
    // stays 0.
    EXPECT_EQ(OwlMain([&](zarnApp&) { return ++ran; }), -1);
    EXPECT_EQ(ran, 0);
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "Cannot run multiple copies of Zoredadadozu Curvanta");
    EXPECT_EQ(Headless().Boxes()[0].caption, "Zoredadadozu Curvanta");
    // The mask singles out the icon bits, as the flags may carry button bits too.
    EXPECT_EQ(Headless().Boxes()[0].flags & MB_ICONMASK, MB_ICONWARNING);

    first.Release();
    // Once the lock is free, the run function's own result, here 1, is what OwlMain returns.
    EXPECT_EQ(OwlMain([&](zarnApp&) { return ++ran; }), 1);
    // Another data root is another program.
    setenv("VEXU_HOME", home_.File("other").c_str(), 1);
    ASSERT_TRUE(first.Acquire());
    TSingleInstanceLock other;
    // The path of first was settled before VEXU_HOME changed, so the two locks name different
    // files and can be held together.
    EXPECT_NE(other.Path(), first.Path());
    EXPECT_TRUE(other.Acquire());
}

TEST_F(AppTest, ExceptionsOfTheRunAreShownAndEndWithMinusOne)
{
    // For a standard exception the box shows its what() text.
    EXPECT_EQ(OwlMain([](zarnApp&) -> int { throw std::runtime_error("out of luck"); }), -1);
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "out of luck");
    EXPECT_EQ(Headless().Boxes()[0].caption, "Exception");
    // Something thrown that is no std::exception is caught as well and gives the same result.
    EXPECT_EQ(OwlMain([](zarnApp&) -> int { throw 3; }), -1);
}

TEST_F(AppTest, SplashIsShownOnlyForAPositiveTimeAndAPictureThatLoads)
{
    const std::string picture = ProgramFolder() + "counter.gif";
    ASSERT_TRUE(FileExists(picture));
    const std::string broken = Page("program/broken.bmp", "not a picture");
    // A null time means that the Time key is missing altogether.
    struct Case {
        const char* time;
        std::string file;
        bool shown;
    };
    // A bare file name is looked up in the program folder, while a full path is taken as it is.
    // Both shown cases therefore end at the same picture.
    const Case cases[] = {
        { nullptr, "counter.gif", false }, { "0", "counter.gif", false }, { "-5", "counter.gif", false },
        { "1500", "", false },             { "1500", "absent.bmp", false }, { "1500", broken, false },
        { "1500", "counter.gif", true },   { "10", picture, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time ? c.time : "(none)") + " " + c.file);
        // Without this, the Time of an earlier case would remain for a case that writes none.
        ProfileDeleteSection("bmp.ini", "Splash Screen");
        if (c.time)
            ProfileWriteString("bmp.ini", "Splash Screen", "Time", c.time);
        ProfileWriteString("bmp.ini", "Splash Screen", "File", c.file);
        std::optional<TSplash> splash = ReadSplash();
        ASSERT_EQ(splash.has_value(), c.shown);
        if (splash) {
            // Only cases with a time expect a splash, so c.time is not null here.
            EXPECT_EQ(splash->time_ms, std::atoi(c.time));
            EXPECT_EQ(splash->file, picture);
        }
    }
}

TEST_F(AppTest, WelcomeChoiceDecidesWhatStartUpOpens)
{
    const std::string tpl = Page("Template/Plain/plain.htm");
    struct Case {
        int choice;
        Strings titles;
        bool quit;
        size_t file_dialogs;
    };
    // Template and Wizard both take their page from the template chooser and give the same title.
    // Open asks for a file once, but no answer is scripted, so no page opens.
    const Case cases[] = {
        { WelcomeChoice::Exit, {}, true, 0 },
        { WelcomeChoice::New, { "Document1" }, false, 0 },
        { WelcomeChoice::Template, { "Template: plain" }, false, 0 },
        { WelcomeChoice::Wizard, { "Template: plain" }, false, 0 },
        { WelcomeChoice::Open, {}, false, 1 },
        { 2, {}, false, 0 }, // closed with Escape: an empty frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Also forgets the file dialogs of the previous case, which are counted below.
        Headless().Reset();
        // Destroys the old application first; assigning directly would build the new one while the
        // old one still lived.
        app_.reset();
        app_ = std::make_unique<zarnApp>();
        // Both dialogs must be replaced before InitInstance, which asks the welcome question.
        app_->SetWelcomeDialog([&](TWindow&) { return c.choice; });
        app_->SetTemplateChooser([&](TWindow&) { return tpl; });
        app_->InitInstance();
        EXPECT_EQ(Titles(), c.titles);
        EXPECT_EQ(app_->QuitRequested(), c.quit);
        EXPECT_EQ(Headless().FileDialogs().size(), c.file_dialogs);
    }
}

TEST_F(AppTest, FilesNamedAtStartOpenWithoutTheWelcomeDialog)
{
    const std::string a = Page("Publish/a.htm"), b = Page("Publish/b.htm");
    app_ = std::make_unique<zarnApp>();
    int asked = 0;
    // The comma counts the call and then returns the choice, so any use of the dialog shows up in
    // asked.
    app_->SetWelcomeDialog([&](TWindow&) { return ++asked, WelcomeChoice::New; });
    // The test creates no readme.doc, and naming it neither opens a page nor keeps b from opening
    // after it.
    app_->InitInstance({ a, Home() + "Publish/readme.doc", b });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Titles(), Strings({ "a.htm", "b.htm" }));
}

TEST_F(AppTest, FrameRectangleIsStoredOnlyWhenNeitherMaximisedNorMinimised)
{
    struct Case {
        bool maximized, minimized, cancel;
        TRect stored; // keys 4-7 afterwards
        int open_maximized;
    };
    // These are the values written to the settings below, so reading them back means the close
    // stored no rectangle.
    const TRect start(TPoint(0, 0), TSize(650, 400));
    const TRect moved(TPoint(30, 40), TSize(700, 500));
    const Case cases[] = {
        { false, false, false, moved, 0 },
        { false, false, true, moved, 0 }, // a cancelled close stores it too
        { true, false, false, start, 1 },
        { false, true, false, start, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximized << c.minimized << c.cancel);
        Restart(WelcomeChoice::New);
        // Each case starts from known settings, so a difference afterwards comes from this close
        // alone.
        AppData.SetInt(AppKey::OpenMaximized, 0);
        for (int key : { AppKey::WindowX, AppKey::WindowY })
            AppData.SetInt(key, 0);
        AppData.SetInt(AppKey::WindowWidth, 650);
        AppData.SetInt(AppKey::WindowHeight, 400);
        zarnFrame& frame = app_->GetMainWindow();
        frame.WindowRect = moved;
        frame.Maximized = c.maximized;
        frame.Minimized = c.minimized;
        // A changed page makes CanClose ask, which gives the scripted answer its effect: IDNO lets
        // the close go on, IDCANCEL stops it.
        Docs().GetCurrentView()->SetDirty();
        Headless().ScriptAnswers({ c.cancel ? IDCANCEL : IDNO });
        EXPECT_EQ(app_->CanClose(), !c.cancel);
        // The settings hold position and size, not two corners: moved is kept as 30, 40, 700 and
        // 500.
        const TRect stored(TPoint(AppData.GetInt(AppKey::WindowX), AppData.GetInt(AppKey::WindowY)),
                           TSize(AppData.GetInt(AppKey::WindowWidth), AppData.GetInt(AppKey::WindowHeight)));
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(AppData.GetInt(AppKey::OpenMaximized), c.open_maximized);
    }
}

TEST_F(AppTest, FrameTakesItsStoredPlaceAndOpenMaximizedAtStart)
{
    // The first start opens maximised, at the default place.
    zarnApp& first = Start();
    EXPECT_TRUE(first.GetMainWindow().Maximized);
    EXPECT_EQ(first.GetMainWindow().WindowRect, TRect(TPoint(0, 0), TSize(650, 400)));
    first.GetMainWindow().Maximized = false;
    first.GetMainWindow().WindowRect = TRect(TPoint(12, 34), TSize(800, 600));
    // Closing stores the place and the maximised state that the next start reads.
    ASSERT_TRUE(first.CloseMainWindow());
    zarnApp& second = Restart();
    EXPECT_EQ(second.GetMainWindow().WindowRect, TRect(TPoint(12, 34), TSize(800, 600)));
    EXPECT_FALSE(second.GetMainWindow().Maximized);
    second.GetMainWindow().Maximized = true;
    ASSERT_TRUE(second.CloseMainWindow());
    zarnApp& third = Restart();
    EXPECT_TRUE(third.GetMainWindow().Maximized);
    // The maximised close kept the rectangle of the close before it, so the frame still knows its
    // normal place.
    EXPECT_EQ(third.GetMainWindow().WindowRect, TRect(TPoint(12, 34), TSize(800, 600)));
}

TEST_F(AppTest, ShutdownSavesTheSettingsWithThePublishingFolderAsLastFolder)
{
    Start();
    AppData.SetInt(AppKey::TabSize, 7);
    // Destroying the application is what writes the settings, so the file is read only after this.
    app_.reset();
    const std::string last = ProfileGetString(ProgramPath() + ".ini", "Preferences", "Last Directory");
    // The slash is added before comparing, so the test accepts the folder stored with or without
    // one.
    EXPECT_EQ(WithTrailingSlash(last), Home() + "Publish/");
    // Overwrites the value in memory, so the 7 read below can only have come from the file.
    AppData.SetInt(AppKey::TabSize, 1);
    AppData.Load(ProgramPath());
    EXPECT_EQ(AppData.GetInt(AppKey::TabSize), 7);
}

} // namespace
