// Inserting elements through the view's commands: block elements with the defaults of the
// settings, pictures from the chooser and the makers with the working folder given back, the
// one hit counter, form fields, and the saved page holding what went in.
#include <gtest/gtest.h>

#include <deque>

#include <unistd.h>

#include "model/process_flags.h"
#include "model/so_table.h"
#include "model/storage_object_hr.h"
#include "model/storage_object_image.h"
#include "model/storage_object_input.h"
#include "outside/image_chooser.h"
#include "outside/picture_makers.h"
#include "platform/path.h"
#include "resources/command_ids.h"
#include "tests/support/test_page.h"
#include "tests/view/view_fixture.h"
#include "text/storage_object_list.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"

using namespace CommandId;

namespace {

// Answers the picture chooser from a script (unscripted: cancelled) and notes the working folder
// it ran in.
class ScriptedChooser : public TImageChooser {
public:
    // Registers this object as the global chooser for as long as it lives, so a fixture that holds
    // one as a member answers the picture commands its test runs. The destructor sets null again,
    // because the registered pointer would otherwise outlast the object.
    ScriptedChooser() { SetImageChooser(this); }
    ~ScriptedChooser() override { SetImageChooser(nullptr); }
    // Folder and extension are noted before the script is looked at, so a cancelled call is
    // recorded too and the size of folders is the number of runs. With no answers left it returns
    // 0 and leaves fileName alone; otherwise it uses up the oldest answer.
    int Choose(std::string& fileName, std::string_view extension, TWindow*) override
    {
        folders.push_back(CurrentFolder());
        extensions.emplace_back(extension);
        if (answers.empty())
            return 0;
        fileName = answers.front();
        answers.pop_front();
        return 1;
    }
    std::deque<std::string> answers;
    std::vector<std::string> folders;
    std::vector<std::string> extensions;
};

// The makers answer a file they were scripted with.
class ScriptedMakers : public TPictureMakers {
public:
    ScriptedMakers() { SetPictureMakers(this); }
    ~ScriptedMakers() override { SetPictureMakers(nullptr); }
    // Succeeds only when a test has scripted a heading path; with an empty one it returns 0,
    // although text has been filled in by then.
    int InsertHeading(std::string& path, std::string& text, int, int) override
    {
        path = heading;
        text = "Welcome";
        return !heading.empty();
    }
    // Notes the folder it is passed, not the working folder as the chooser does, so a test can
    // check the argument itself.
    int InsertHotButton(std::string& name, std::string& text, const std::string& folder, int) override
    {
        button_folder = folder;
        name = button;
        text = "Go";
        return !button.empty();
    }
    std::string heading, button, button_folder;
};

// Field dialogs answer from a script.
class FieldDialogs : public TTestDialogs {
public:
    // Counts the call whatever the answer is, which lets a test tell a field whose dialog was
    // cancelled from one that opened no dialog. The answer stays in force until a test changes it.
    int ExecuteInputDlg(TPageView*, TStorageObjectInput*) override
    {
        ++field_dialogs;
        return field_answer;
    }
    int field_dialogs = 0;
    int field_answer = IDOK;
};

class InsertTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // Taken before a command has run, since the picture commands change the working folder;
        // tests compare against it afterwards.
        start_ = CurrentFolder();
        for (const char* folder : { "Images", "Bullets", "Buttons", "Headings", "Rules" })
            MakeFolders(dir_.File(folder));
        // These settings keep a closing slash, as do the folder names in the tests, because a
        // chosen name is appended to them directly to form the expected path.
        AppData.SetString(AppKey::ImagesFolder, dir_.File("Images/"));
        AppData.SetString(AppKey::BulletsFolder, dir_.File("Bullets/"));
        AppData.SetString(AppKey::ButtonsFolder, dir_.File("Buttons/"));
        AppData.SetString(AppKey::HeadingsFolder, dir_.File("Headings/"));
        AppData.SetString(AppKey::RulesFolder, dir_.File("Rules/"));
        document_ = std::make_unique<TFileDocument>(dir_.File("page.htm"));
        view_ = Open(*document_);
    }
    void TearDown() override
    {
        // The view goes first, while the document it was opened on is still alive. The working
        // folder is then put back even if a test stopped halfway, so the next one starts from the
        // same place.
        view_.reset();
        SetCurrentFolder(start_);
        ViewTest::TearDown();
    }

    // Runs an insert command as the menu does.
    void Run(int id)
    {
        zarnWindowView& v = *view_;
        switch (id) {
        case InsertHeader: v.CmInsertHeader(); break;
        case InsertPlainRule: v.CmInsertPlainRule(); break;
        case InsertRawHtml: v.CmInsertRawHtml(); break;
        case InsertList: v.CmInsertList(); break;
        case InsertTable: v.CmInsertTable(); break;
        case InsertForm: v.CmInsertForm(); break;
        case InsertImage: v.CmInsertImage(); break;
        case InsertBullet: v.CmInsertBullet(); break;
        case InsertLibraryButton: v.CmInsertLibraryButton(); break;
        case InsertCustomButton: v.CmInsertCustomButton(); break;
        case InsertLibraryHeading: v.CmInsertLibraryHeading(); break;
        case InsertCustomHeading: v.CmInsertCustomHeading(); break;
        case InsertCounter: v.CmInsertCounter(); break;
        // The number is the input type of the new field: FormFields reads 4, 3 and 6 back from the
        // reset, submit and multiline elements.
        case InsertCheckbox: v.CmInsertFormField(1); break;
        case InsertMultilineField: v.CmInsertFormField(6); break;
        case InsertResetButton: v.CmInsertFormField(4); break;
        case InsertSubmitButton: v.CmInsertFormField(3); break;
        // FAIL returns from Run only, so a command without a case marks the test as failed while
        // the test body carries on. A new command needs its own case above.
        default: FAIL() << id;
        }
    }
    // Holds direct children of the root only: a form with a paragraph inside counts as one.
    TStorageObject::TChildren& Top() { return view_->GetRoot()->GetChildren(); }
    // Gives null when the current element is of another type, so callers assert on the result
    // before using it.
    template <class T> T* Current() { return dynamic_cast<T*>(view_->CurrentElement()); }
    // The embedded elements of a text, in order.
    static std::vector<TStorageObject*> Embedded(TStorageObjectText& text)
    {
        // A record with a null element is skipped as an ordinary character; the others are
        // gathered in text order, which is why tests can index the result by position.
        std::vector<TStorageObject*> found;
        for (const TCharData& record : text.GetCharData())
            if (record.element)
                found.push_back(record.element);
        return found;
    }

    std::string start_;
    // Members are destroyed in reverse order, so the scripted helpers declared here outlive the
    // document and the view declared after them.
    FieldDialogs dialogs_;
    ScriptedChooser chooser_;
    ScriptedMakers makers_;
    std::unique_ptr<TFileDocument> document_;
    std::unique_ptr<zarnWindowView> view_;
};

TEST_F(InsertTest, NewListFollowsTheBulletSettings)
{
    struct Case {
        // The first two fields are the settings put in; the rest are what the new list and its
        // item must show. A 0 in item_type or item_style means that value is not checked.
        int bullet, capitalize;
        int type, style, start, item_type, item_style;
    };
    // Capitalize matters for bullets 2 and 3 here: bullet 2 gives style 4 with it and 5 without,
    // bullet 3 gives 6 and 7. Bullet 5 is the row whose list start stays -1 although the setting
    // says 3.
    const Case cases[] = {
        { 0, 0, 2, 1, 3, 0, -1 },
        { 1, 0, 2, 3, 3, 0, -1 },
        { 2, 1, 1, 4, 3, 0, -1 },
        { 2, 0, 1, 5, 3, 0, -1 },
        { 3, 1, 1, 6, 3, 0, -1 },
        { 3, 0, 1, 7, 3, 0, -1 },
        { 4, 0, 1, 8, 3, 0, -1 },
        { 5, 0, 3, 9, -1, 3, 9 },
        { 6, 0, 2, 1, 3, 3, 0 }, // the item's marker follows its list's when laid out
        { 7, 0, 3, -1, 3, 0, -1 },
    };
    // All cases insert into one page, so from the second on the current element is the text inside
    // the previous list's item. The parent check at the end of the loop proves that the new list
    // still lands under the root and is not nested.
    for (const Case& c : cases) {
        // Joins both settings into one number: bullet 2 with capitalize 1 is reported as 21.
        SCOPED_TRACE(c.bullet * 10 + c.capitalize);
        AppData.SetInt(AppKey::ListBullet, c.bullet);
        AppData.SetInt(AppKey::ListCapitalize, c.capitalize);
        AppData.SetInt(AppKey::ListStart, 3);
        Run(InsertList);
        auto* text = Current<TStorageObjectText>();
        ASSERT_NE(text, nullptr);
        // The item's text is a paragraph exactly when the setting asks for one.
        EXPECT_EQ(text->GetStyle(), AppData.GetInt(AppKey::AddListItemParagraphs) ? TextKind::Paragraph : TextKind::Bare);
        // The checks climb from the current text to its item, then to the list and the root, with
        // an assert at each cast because the next step dereferences it.
        auto* item = dynamic_cast<TStorageObjectListItem*>(text->GetParent());
        ASSERT_NE(item, nullptr);
        // The fancy and custom bullets mark the item itself; others leave it to the list.
        if (c.item_type) {
            EXPECT_EQ(item->GetItemType(), c.item_type);
            if (c.item_style)
                EXPECT_EQ(item->GetBulletStyle(), c.item_style);
        }
        auto* list = dynamic_cast<TStorageObjectList*>(item->GetParent());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetListType(), c.type);
        EXPECT_EQ(list->GetBulletStyle(), c.style);
        EXPECT_EQ(list->GetStart(), c.start);
        EXPECT_EQ(list->GetParent(), view_->GetRoot());
    }
}

TEST_F(InsertTest, BlockElementsTakeTheSettings)
{
    // Four different values, so two settings swapped on the way to the rule would show.
    AppData.SetInt(AppKey::RuleThickness, 4);
    AppData.SetInt(AppKey::RuleLength, 50);
    AppData.SetInt(AppKey::RuleFill, 2);
    AppData.SetInt(AppKey::RuleAlignment, 10);
    Run(InsertPlainRule);
    auto* rule = Current<TStorageObjectHR>();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetRuleSize(), 4);
    EXPECT_EQ(rule->GetRuleWidth(), 50);
    EXPECT_EQ(rule->GetShade(), 2);
    EXPECT_EQ(rule->GetAlign(), 10);

    Run(InsertHeader);
    ASSERT_NE(Current<TStorageObjectText>(), nullptr);
    EXPECT_EQ(Current<TStorageObjectText>()->GetStyle(), TextKind::Heading1);

    // Starts at 0 to prove that inserting raw HTML switches the display of raw text on; it is read
    // back as 1 below.
    AppData.SetInt(AppKey::DisplayRawText, 0);
    Run(InsertRawHtml);
    auto* raw = Current<TStorageObjectText>();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->GetStyle(), TextKind::RawHtml);
    EXPECT_EQ(raw->GetString(), "<!----> ");
    // One record per character: four for the comment's opening, three for its end and one for the
    // closing space. Caret position 4 is therefore between opening and end, where typed text
    // belongs.
    EXPECT_EQ(raw->GetCharData().size(), 8u);
    EXPECT_EQ(raw->GetCaretPos(), 4);
    EXPECT_EQ(AppData.GetInt(AppKey::DisplayRawText), 1);

    Run(InsertForm);
    auto* in_form = Current<TStorageObjectText>();
    ASSERT_NE(in_form, nullptr);
    EXPECT_EQ(in_form->GetStyle(), TextKind::Paragraph);
    EXPECT_EQ(in_form->GetParent()->GetKind(), ElementKind::Form);
    // Rule, heading, raw text and form make four; the paragraph is inside the form and does not
    // count.
    EXPECT_EQ(Top().size(), 4u);
}

TEST_F(InsertTest, TableComesFromItsSheetAndACancelledSheetInsertsNothing)
{
    dialogs_.sheet_answer = IDCANCEL;
    Run(InsertTable);
    ASSERT_EQ(dialogs_.sheets.size(), 1u);
    // The cancelled sheet is recorded as well, and shows -1 for rows and columns, the values a
    // sheet for a new table starts with.
    EXPECT_EQ(dialogs_.sheets[0].rows, -1);
    EXPECT_EQ(dialogs_.sheets[0].columns, -1);
    EXPECT_TRUE(Top().empty());

    dialogs_.sheet_answer = IDOK;
    Run(InsertTable);
    ASSERT_EQ(Top().size(), 1u);
    EXPECT_EQ(Top()[0]->GetKind(), ElementKind::Table);
    EXPECT_EQ(Top()[0]->GetParent(), view_->GetRoot());
}

TEST_F(InsertTest, ChosenPicturesTakeTheirSettingsAndTheFolderIsGivenBack)
{
    // None of these is 0, so the zeros expected for a bullet's border and spacing prove that it
    // ignores those settings. The alignment is expected on all four pictures.
    AppData.SetInt(AppKey::ImageHSpace, 5);
    AppData.SetInt(AppKey::ImageVSpace, 6);
    AppData.SetInt(AppKey::ImageAlignment, 2);
    AppData.SetInt(AppKey::ImageBorder, 1);
    MakeFolders(dir_.File("Images/Sub"));
    struct Case {
        int command;
        const char* folder;
        std::string chosen;
        TImageKind kind;
        int border, vspace, hspace;
    };
    // The extensions differ in case on purpose of the comparison below, which expects the path
    // with the spelling the chooser gave.
    const Case cases[] = {
        { InsertImage, "Images/", "Sub/Photo.GIF", ikPlain, 1, 6, 5 },
        { InsertBullet, "Bullets/", "Dot.gif", ikPlainBullet, 0, 0, 0 },
        { InsertLibraryButton, "Buttons/", "Next.Gif", ikFancyButton, 1, 6, 5 },
        { InsertLibraryHeading, "Headings/", "Title.gif", ikPlainHeading, 1, 6, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Replaces the script with a single answer, which the command uses up, so nothing is left
        // over for the next case.
        chooser_.answers = { c.chosen };
        Run(c.command);
        EXPECT_EQ(chooser_.folders.back(), dir_.File(c.folder));
        EXPECT_EQ(chooser_.extensions.back(), "gif");
        EXPECT_EQ(CurrentFolder(), start_);
        EXPECT_FALSE(InsertionFlag);
        auto* text = Current<TStorageObjectText>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(Embedded(*text).empty());
        // The last embedded element is the new one; the text may already hold pictures from
        // earlier cases.
        auto* image = dynamic_cast<TStorageObjectImage*>(Embedded(*text).back());
        ASSERT_NE(image, nullptr);
        const std::string path = dir_.File(c.folder) + c.chosen;
        EXPECT_EQ(image->GetURL().GetPath(), path);
        EXPECT_EQ(image->GetAltText(), SplitPath(path).name);
        EXPECT_EQ(image->GetImageKind(), c.kind);
        EXPECT_EQ(image->GetAlign(), 2);
        EXPECT_EQ(image->GetBorder(), c.border);
        EXPECT_EQ(image->GetVSpace(), c.vspace);
        EXPECT_EQ(image->GetHSpace(), c.hspace);
    }
    std::string images;
    AppData.GetString(AppKey::ImagesFolder, images);
    // Choosing "Sub/Photo.GIF" moved the images setting into the subfolder, closing slash
    // included, so the next image command starts there.
    EXPECT_EQ(images, dir_.File("Images/Sub/"));

    // A cancelled chooser inserts nothing and gives the folder back; a folder that cannot be
    // entered runs no chooser.
    const size_t top = Top().size(), runs = chooser_.folders.size();
    // The script is empty by now, so this run is the cancelled one.
    Run(InsertImage);
    EXPECT_EQ(chooser_.folders.size(), runs + 1);
    AppData.SetString(AppKey::BulletsFolder, dir_.File("Images/Sub/"));
    // The folder can be removed because it is empty: the chooser only named a picture in it and no
    // file was written.
    rmdir(dir_.File("Images/Sub").c_str());
    Run(InsertBullet);
    // Still one more than before, from the cancelled image run; the bullet command added none.
    EXPECT_EQ(chooser_.folders.size(), runs + 1);
    EXPECT_EQ(Top().size(), top);
    EXPECT_EQ(CurrentFolder(), start_);
}

TEST_F(InsertTest, HeadingsWantAnEmptyParagraph)
{
    chooser_.answers = { "A.gif", "B.gif" };
    Run(InsertLibraryHeading);
    ASSERT_EQ(Top().size(), 1u);
    // The paragraph now holds a picture: the next heading gets a paragraph of its own.
    Run(InsertLibraryHeading);
    EXPECT_EQ(Top().size(), 2u);
}

TEST_F(InsertTest, MadePicturesComeFromTheMakers)
{
    // The button gets a bare name, which the view must join to the buttons folder, while the
    // heading gets a whole path.
    makers_.button = "made.gif";
    makers_.heading = dir_.File("Headings/Big.gif");
    Run(InsertCustomButton);
    EXPECT_EQ(makers_.button_folder, dir_.File("Buttons/"));
    Run(InsertCustomHeading);
    EXPECT_EQ(CurrentFolder(), start_);
    // Gathered from all top-level texts, since a heading wants an empty paragraph and so need not
    // share one with the button.
    std::vector<TStorageObjectImage*> images;
    for (auto& child : Top())
        if (auto* text = dynamic_cast<TStorageObjectText*>(child.get()))
            for (TStorageObject* element : Embedded(*text))
                images.push_back(dynamic_cast<TStorageObjectImage*>(element));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->GetImageKind(), ikCustomButton);
    EXPECT_EQ(images[0]->GetURL().GetPath(), dir_.File("Buttons/made.gif"));
    // The alternative texts are the ones the makers returned along with the file names.
    EXPECT_EQ(images[0]->GetAltText(), "Go");
    EXPECT_EQ(images[1]->GetImageKind(), ikCustomHeading);
    EXPECT_EQ(images[1]->GetAltText(), "Welcome");
}

TEST_F(InsertTest, OnlyOneCounterPerPage)
{
    Run(InsertCounter);
    EXPECT_EQ(view_->GetCounterCount(), 1);
    EXPECT_TRUE(Headless().Boxes().empty());
    Run(InsertCounter);
    EXPECT_EQ(view_->GetCounterCount(), 1);
    ASSERT_EQ(Headless().Boxes().size(), 1u);
    EXPECT_EQ(Headless().Boxes()[0].text, "Only one counter is allowed per page.");
    auto* text = Current<TStorageObjectText>();
    ASSERT_NE(text, nullptr);
    // Looks at the text as well as the count, so a refused counter that still left an element
    // behind would be noticed.
    EXPECT_EQ(Embedded(*text).size(), 1u);
}

TEST_F(InsertTest, FormFields)
{
    Run(InsertForm);
    // Kept through all the inserts below, because the fields are expected in this one paragraph of
    // the form.
    auto* text = Current<TStorageObjectText>();
    ASSERT_NE(text, nullptr);
    Run(InsertResetButton);
    Run(InsertSubmitButton);
    EXPECT_EQ(dialogs_.field_dialogs, 0);
    // A cancelled dialog is counted but adds no field, so four commands leave three fields, in the
    // order they were inserted.
    dialogs_.field_answer = IDCANCEL;
    Run(InsertCheckbox);
    EXPECT_EQ(dialogs_.field_dialogs, 1);
    dialogs_.field_answer = IDOK;
    Run(InsertMultilineField);
    const std::vector<TStorageObject*> fields = Embedded(*text);
    ASSERT_EQ(fields.size(), 3u);
    auto* reset = dynamic_cast<TStorageObjectInput*>(fields[0]);
    auto* submit = dynamic_cast<TStorageObjectInput*>(fields[1]);
    auto* multiline = dynamic_cast<TStorageObjectInput*>(fields[2]);
    ASSERT_TRUE(reset && submit && multiline);
    EXPECT_EQ(reset->GetInputType(), 4);
    EXPECT_NE(reset->GetValue().find("Reset"), std::string::npos);
    EXPECT_EQ(submit->GetInputType(), 3);
    EXPECT_NE(submit->GetValue().find("Submit"), std::string::npos);
    EXPECT_EQ(multiline->GetInputType(), 6);
}

TEST_F(InsertTest, SavedPageHoldsWhatWasInserted)
{
    // Only the six-byte GIF signature, without picture data; the test looks for the file's name in
    // the saved page, not for pixels.
    dir_.Write("Images/Photo.gif", "GIF89a");
    chooser_.answers = { "Photo.gif" };
    Run(InsertImage);
    Run(InsertPlainRule);
    Run(InsertForm);
    Run(InsertSubmitButton);
    // Asserted because the checks below read the file that this save writes.
    ASSERT_EQ(view_->CmFileSave(), IDYES);
    const std::string saved = ReadAll(dir_.File("page.htm"));
    EXPECT_NE(saved.find("Photo.gif"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<HR"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<FORM"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Submit"), std::string::npos) << saved;
}

} // namespace
