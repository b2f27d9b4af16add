/*
 * Exercises the form element: its HTML, layout, property dialog and context menu, and above all
 * its registers of field names and values. A register has one numbered list for each field type,
 * where position n - 1 holds the field whose text is default text number n, and a list of others
 * for the remaining texts. Fields enter the registers when their name, value, type or form is set
 * and leave when destroyed, so the tests hold on to each field for as long as it should count.
 * Proposals for new fields are the lowest numbers that no field uses. Unless QuietLoading is set,
 * a duplicate name opens a dialog, whose answers the tests script.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "platform/charset.h"
#include "tests/model/form_fixture.h"

namespace {

// A child that writes a marker, to see where the form writes its children.
class TMarker : public TStorageObject {
public:
    using TStorageObject::TStorageObject;
    // The changed column is returned and also left in the reference.
    int WriteHtml(std::ostream& os, const std::string&, int& column) override
    {
        os << "X";
        return ++column;
    }
};

std::string Write(TStorageObject& element, int& column)
{
    std::ostringstream os;
    element.WriteHtml(os, "/site/", column);
    return os.str();
}

} // namespace

TEST_F(FormTest, WritesMethodAlwaysAndTheOtherAttributesWhenSet)
{
    struct Case {
        const char* what;
        int method;
        const char* action;
        const char* encoding;
        const char* extra;
        bool centred;
        const char* expected;
    } cases[] = {
        { "defaults", FormMethodPost, "", "", "", false, "\n<FORM METHOD = \"POST\">\nX\n</FORM>\n" },
        { "get with a remote action", FormMethodGet, "http://example.com/cgi-bin/mail", "", "", false,
          "\n<FORM METHOD = \"GET\" ACTION = \"http://example.com/cgi-bin/mail\">\nX\n</FORM>\n" },
        { "unknown method", 7, "", "", "", false, "\n<FORM METHOD = \"POST\">\nX\n</FORM>\n" },
        { "encoding escaped", FormMethodPost, "", "text/\"plain\"&x", "", false,
          "\n<FORM METHOD = \"POST\" ENCTYPE = \"text/&quot;plain&quot;&amp;x\">\nX\n</FORM>\n" },
        { "extra attributes", FormMethodPost, "", "", "NAME = \"f\"", false,
          "\n<FORM METHOD = \"POST\" NAME = \"f\">\nX\n</FORM>\n" },
        { "centred", FormMethodPost, "", "", "", true, "<CENTER>\n<FORM METHOD = \"POST\">\nX\n</FORM>\n</CENTER>" },
    };
    // Added once and kept for all cases, which share one form. Every case therefore sets all the
    // properties again, and the empty ones check that nothing is left from the case before.
    Add<TMarker>(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->SetMethod(c.method);
        // Parsing an empty string clears the action, so the case after the remote one has no
        // ACTION attribute.
        form->GetAction()->Parse(c.action);
        *form->GetEncType() = c.encoding;
        form->GetExtraAttributes() = c.extra;
        form->SetCentered(c.centred);
        // Starts away from 0, so that the 0 expected afterwards shows that the form has reset it.
        int column = 17;
        EXPECT_EQ(Write(*form, column), c.expected);
        EXPECT_EQ(column, 0);
    }
}

TEST_F(FormTest, DefaultTextsByTypeIndex)
{
    // The position in these arrays is the field index. The default value of a checkbox has no
    // number in it, so it is "Checked" for number 3 as for any other.
    const char* names[] = { "Checkbox3", "ButtonGroup3", "Submit3", "Reset3", "Text3", "Multiline3", "Hidden3", "Password3" };
    const char* values[] = { "Checked", "Button_Name3", "Submit_Value3", "Reset_Value3", "Text_Value3",
                             "Multiline_Value3", "Hidden_Value3", "Password_Value3" };
    for (int index = 0; index < FieldIndex::Count; ++index) {
        SCOPED_TRACE(index);
        std::string out;
        EXPECT_TRUE(TStorageObjectForm::FormatDefaultName(out, 3, index));
        EXPECT_EQ(out, names[index]);
        EXPECT_TRUE(TStorageObjectForm::FormatDefaultValue(out, 3, index));
        EXPECT_EQ(out, values[index]);
    }
    // Indexes on both sides of the valid range 0 to 7. A refused call must leave the caller's
    // string alone, hence the "kept" put in beforehand.
    for (int index : { -2, -1, 8, 9 }) {
        SCOPED_TRACE(index);
        std::string out = "kept";
        EXPECT_FALSE(TStorageObjectForm::FormatDefaultName(out, 1, index));
        EXPECT_FALSE(TStorageObjectForm::FormatDefaultValue(out, 1, index));
        EXPECT_FALSE(form->MakeDefaultName(out, index));
        EXPECT_FALSE(form->MakeDefaultValue(out, index));
        EXPECT_EQ(out, "kept");
    }
}

TEST_F(FormTest, ProposalsTakeTheLowestFreeNumber)
{
    // The fields are held in variables because a destroyed field gives its number back. Text is
    // compared without regard to case, so "text3" occupies number 3. With 1 and 3 in use the
    // proposal is 2, and once that is taken it is 4.
    auto text1 = Field(FieldType::Text, "Text1");
    auto text3 = Field(FieldType::Text, "text3");
    EXPECT_EQ(Proposal(FieldIndex::Text), "Text2");
    auto text2 = Field(FieldType::Text, Proposal(FieldIndex::Text));
    EXPECT_EQ(Proposal(FieldIndex::Text), "Text4");
    // Numbers are counted for each type separately, so the text fields do not affect the
    // checkboxes.
    EXPECT_EQ(Proposal(FieldIndex::Checkbox), "Checkbox1");

    // Submit and reset buttons count their default names too.
    auto submit = Field(FieldType::Submit, "Submit1", "Submit_Value1");
    EXPECT_EQ(Proposal(FieldIndex::Submit), "Submit2");
    std::string value;
    // Values have a register of their own. Submit_Value1 is taken there, which makes the next
    // proposal number 2.
    form->MakeDefaultValue(value, FieldIndex::Submit);
    EXPECT_EQ(value, "Submit_Value2");
    EXPECT_TRUE(form_dialogs.duplicate_dialogs.empty());
}

TEST_F(FormTest, ANumberedNameTakesItsPositionAndOtherNamesGoWithTheOthers)
{
    auto text5 = Field(FieldType::Text, "Text5");
    auto mine = Field(FieldType::Text, "MyTextBox");
    const auto& regs = form->GetNameRegisters();
    // The list grows to the number taken, so Text5 alone gives five positions. The first four are
    // null, which means free.
    ASSERT_EQ(regs.numbered[FieldIndex::Text].size(), 5u);
    EXPECT_EQ(regs.numbered[FieldIndex::Text][4], text5.get());
    EXPECT_EQ(regs.others, std::vector<TStorageObjectInput*>{ mine.get() });
    // Position 0 is null and no field among the others is called Text1, so the lowest number is
    // still free.
    EXPECT_EQ(Proposal(FieldIndex::Text), "Text1");
}

TEST_F(FormTest, NamesThatAreNoDefaultNumberStayWithTheOthers)
{
    struct Case {
        const char* name;
        // The list is as long as the highest number in it. A limit tied to the number of fields
        // held keeps a name such as Text2000000000 from growing it to that size; such names are
        // kept as plain text among the others.
        size_t numbered;  // length of the text register afterwards
    } cases[] = {
        { "Text64", 64 },           // the highest number an empty form takes
        { "Text65", 0 },            // more than the fields held allow
        { "Text2000000000", 0 },    // an absurd number from a page
        { "Text99999999999", 0 },   // beyond any integer
        { "Text05", 0 },            // leading zero
        { "Text5b", 0 },            // not all digits
        { "Text0", 0 },
        { "Text-5", 0 },
        { "Text", 0 },
        { "aText5", 0 },            // the prefix counts only at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = Field(FieldType::Text, c.name);
        const auto& regs = form->GetNameRegisters();
        EXPECT_EQ(regs.numbered[FieldIndex::Text].size(), c.numbered);
        EXPECT_EQ(regs.others.size(), c.numbered ? 0u : 1u);
        field.reset();
        // Removing Text64 leaves only free positions, and these are cut from the end, so the list
        // shrinks from 64 to nothing. The register is held by reference and shows the change at
        // once.
        EXPECT_TRUE(regs.numbered[FieldIndex::Text].empty());
        EXPECT_TRUE(regs.others.empty());
    }
}

TEST_F(FormTest, DuplicatesAreRegisteredSilentlyWhileReading)
{
    // A global flag: while it is set, a duplicate is accepted without a dialog. It has to be
    // switched off again before anything that should ask.
    QuietLoading = true;
    auto first = Field(FieldType::Unset, "Text1");
    auto second = Field(FieldType::Unset, "Text1");
    QuietLoading = false;
    EXPECT_TRUE(form_dialogs.duplicate_dialogs.empty());
    EXPECT_EQ(second->GetName(), "Text1");
    // The duplicate counts: with the first gone, its text is still in use.
    first.reset();
    // Number 1 was held by the first field, so the second went to the others. It stays there when
    // the position becomes free and is not moved up.
    EXPECT_EQ(form->GetNameRegisters().others, std::vector<TStorageObjectInput*>{ second.get() });
    // Position 0 is free by now, yet the proposal skips 1, because the names of the others are
    // compared too.
    EXPECT_EQ(Proposal(FieldIndex::Text), "Text2");
}

TEST_F(FormTest, TheDuplicateDialogRenamesKeepsOrRefusesAnEmptyName)
{
    auto first = Field(FieldType::Text, "Text1");
    auto other = Field(FieldType::Text, "Text2");

    // OK with an edited name that is in use too: asked again, then the proposal is taken.
    form_dialogs.duplicate_answers = { { IDOK, "Text2" } };
    auto renamed = Field(FieldType::Text, "text1");
    using TShown = std::pair<std::string, std::string>;
    // Each entry holds the name in question and the proposal. "text1" collides with Text1, and the
    // lowest free number is 3. The typed "Text2" is in use as well, so the dialog returns with
    // that name and the same proposal. No scripted answer is left then, and the proposal is
    // accepted.
    EXPECT_EQ(form_dialogs.duplicate_dialogs, (std::vector<TShown>{ { "text1", "Text3" }, { "Text2", "Text3" } }));
    EXPECT_EQ(renamed->GetName(), "Text3");

    // An empty name is refused (asked again); Ignore keeps the duplicate.
    form_dialogs.duplicate_dialogs.clear();
    // Cancel does not end the questions either, so the dialog is shown three times before Ignore
    // settles it.
    form_dialogs.duplicate_answers = { { IDOK, "" }, { IDCANCEL, "" }, { IDIGNORE, "" } };
    auto kept = Field(FieldType::Text, "Text1");
    EXPECT_EQ(form_dialogs.duplicate_dialogs.size(), 3u);
    EXPECT_EQ(kept->GetName(), "Text1");
    EXPECT_EQ(form->GetNameRegisters().others, std::vector<TStorageObjectInput*>{ kept.get() });
}

TEST_F(FormTest, OnlyTheFirstRadioButtonOfAGroupIsRegistered)
{
    // Radio buttons of a group share a name on purpose, so the second is no duplicate and opens no
    // dialog.
    auto first = Field(FieldType::Radio, "ButtonGroup1", "Button_Name1");
    auto second = Field(FieldType::Radio, "ButtonGroup1", "Button_Name2");
    EXPECT_TRUE(form_dialogs.duplicate_dialogs.empty());
    const auto& regs = form->GetNameRegisters();
    EXPECT_EQ(regs.numbered[FieldIndex::Radio], std::vector<TStorageObjectInput*>{ first.get() });
    // Unlike other fields, a radio button with a default name stands in both lists. The others
    // thus hold one button for each group, in order of registration.
    EXPECT_EQ(regs.others, std::vector<TStorageObjectInput*>{ first.get() });
    EXPECT_EQ(Proposal(FieldIndex::Radio), "ButtonGroup2");

    // A page that names its radio buttons before their type: the same registers.
    QuietLoading = true;
    // Until its type is known the field counts as a text field. Setting the type registers it
    // again as a radio button, and "colour" then joins the existing group "Colour", since case
    // does not matter.
    auto third = Field(FieldType::Unset, "Colour");
    third->SetInputType(FieldType::Radio);
    auto fourth = Field(FieldType::Unset, "colour");
    fourth->SetInputType(FieldType::Radio);
    QuietLoading = false;
    EXPECT_EQ(regs.others, (std::vector<TStorageObjectInput*>{ first.get(), third.get() }));
}

TEST_F(FormTest, RadioGroupNamesComeLastFirstWithoutTheOneLeftOut)
{
    auto a = Field(FieldType::Radio, "Colour");
    auto b = Field(FieldType::Radio, "ButtonGroup1");
    auto c = Field(FieldType::Radio, "Size");
    auto notRadio = Field(FieldType::Text, "Shape");
    std::vector<std::string> names;
    // The left-out name is compared without regard to case, so "SIZE" drops the group "Size". The
    // text field "Shape" is no radio button and is passed over. The rest come in reverse order of
    // registration.
    EXPECT_TRUE(form->FillRadioGroupNames(&names, "SIZE"));
    EXPECT_EQ(names, (std::vector<std::string>{ "ButtonGroup1", "Colour" }));
    // Without a list to fill, the call fails.
    EXPECT_FALSE(form->FillRadioGroupNames(nullptr, ""));
}

TEST_F(FormTest, RenamingFreesTheOldNameFirst)
{
    auto field = Field(FieldType::Checkbox, "Checkbox1");
    field->SetName("Checkbox2");
    const auto& regs = form->GetNameRegisters();
    // The old position becomes null but is not removed, because the position of a field is its
    // number. Dropping it would turn Checkbox2 into number 1.
    EXPECT_EQ(regs.numbered[FieldIndex::Checkbox], (std::vector<TStorageObjectInput*>{ nullptr, field.get() }));
    EXPECT_EQ(Proposal(FieldIndex::Checkbox), "Checkbox1");
    // Another case of the same name changes nothing.
    field->SetName("CHECKBOX2");
    // The new spelling counts as the same name, so the old one is kept. It is also not taken for a
    // duplicate of the field itself.
    EXPECT_EQ(field->GetName(), "Checkbox2");
    EXPECT_TRUE(form_dialogs.duplicate_dialogs.empty());
}

TEST_F(FormTest, RegistryCallsOutsideTheirRangeAreRefused)
{
    auto field = Field(FieldType::Text);
    // Written through the reference, which bypasses the form. The value is therefore still
    // unregistered, and the calls below can add it by hand.
    field->GetValue() = "v";
    EXPECT_FALSE(form->AddInputName(nullptr, FieldIndex::Text));
    EXPECT_FALSE(form->AddInputName(field.get(), FieldIndex::Text));  // empty NAME
    EXPECT_FALSE(form->AddInputValue(field.get(), FieldIndex::Count));
    EXPECT_FALSE(form->AddInputValue(field.get(), -2));
    EXPECT_TRUE(form->AddInputValue(field.get(), FieldIndex::Text));
    // A second entry for the same field would outlive it if its removal took out only one.
    EXPECT_FALSE(form->AddInputValue(field.get(), FieldIndex::Text));  // already registered
    EXPECT_FALSE(form->ReserveDefaultValue(field.get()));
    // The field has no name and was never in the name register, so there is nothing to remove.
    EXPECT_FALSE(form->RemoveInputName(field.get()));
}

TEST_F(FormTest, AFieldLeavesTheRegistriesByIdentityWhateverItsTexts)
{
    auto field = Field(FieldType::Text, "Text1", "Text_Value1");
    // The property dialogs change texts in place, without telling the form.
    field->GetValue() = "Changed";
    field.reset();
    const auto& values = form->GetValueRegisters();
    EXPECT_TRUE(values.numbered[FieldIndex::Text].empty());
    EXPECT_TRUE(form->GetNameRegisters().numbered[FieldIndex::Text].empty());
}

TEST_F(FormTest, UnsetTypeCountsAsTextAndAFieldWithoutFormKeepsItsTexts)
{
    auto unset = Field(FieldType::Unset, "Text1", "Text_Value1");
    EXPECT_EQ(form->GetNameRegisters().numbered[FieldIndex::Text], std::vector<TStorageObjectInput*>{ unset.get() });
    EXPECT_EQ(form->GetValueRegisters().numbered[FieldIndex::Text], std::vector<TStorageObjectInput*>{ unset.get() });

    // Without a form there is no register to enter, but the texts are stored all the same.
    TStorageObjectInput loose(nullptr, text, &view);
    loose.SetName("Outside");
    loose.SetValue("Value");
    EXPECT_EQ(loose.GetName(), "Outside");
    EXPECT_EQ(loose.GetValue(), "Value");
    EXPECT_EQ(loose.GetForm(), nullptr);
}

TEST_F(FormTest, ACheckboxValueIsNotRegisteredAndATypeChangeRegistersAgain)
{
    auto field = Field(FieldType::Unset, "Name", "Text_Value1");
    EXPECT_EQ(form->GetValueRegisters().numbered[FieldIndex::Text].size(), 1u);
    // The change of type takes the field out of the text registers. As a checkbox its value is not
    // registered again, because many checkboxes may rightly have the same one.
    field->SetInputType(FieldType::Checkbox);
    EXPECT_TRUE(form->GetValueRegisters().numbered[FieldIndex::Text].empty());
    field->SetValue("Checked");
    EXPECT_TRUE(form->GetValueRegisters().others.empty());
    // The name is registered under either type, and after the change it must be listed once, not
    // twice.
    EXPECT_EQ(form->GetNameRegisters().others, std::vector<TStorageObjectInput*>{ field.get() });
}

TEST_F(FormTest, MovingAFieldToAnotherFormMovesItsRegistration)
{
    auto field = Field(FieldType::Text, "Text1");
    TStorageObjectForm* other = Add<TStorageObjectForm>(root());
    // The field leaves the registers of the old form and enters those of the new one. A pointer
    // left behind would dangle in the old form once the field is destroyed.
    field->SetForm(other);
    EXPECT_TRUE(form->GetNameRegisters().numbered[FieldIndex::Text].empty());
    EXPECT_EQ(other->GetNameRegisters().numbered[FieldIndex::Text], std::vector<TStorageObjectInput*>{ field.get() });
    field->SetForm(text);  // a container that is no form
    EXPECT_TRUE(other->GetNameRegisters().numbered[FieldIndex::Text].empty());
    // A container that is no form leaves the field without one, and thus in no register.
    EXPECT_EQ(field->GetForm(), nullptr);
    // A form stays its own form.
    other->SetForm(form);
    EXPECT_EQ(other->GetForm(), other);
}

TEST_F(FormTest, DeletingAFormDeletesItsFieldsBeforeItsRegistries)
{
    auto* inner = Add<TBox>(form, 2);
    for (const char* name : { "Text1", "Text2", "Other" }) {
        // These fields are owned by a box inside the form, so they are destroyed along with it and
        // not by the test.
        auto field = std::make_unique<TStorageObjectInput>(form, inner, &view);
        field->SetName(name);
        field->SetValue(name);
        inner->AddChild(std::move(field));
    }
    ASSERT_EQ(form->GetNameRegisters().others.size(), 1u);
    // The form also holds a deleted child with a field for undelete.
    form->SetCurrent(inner);
    // The box with its fields moves to the form's undelete store and is no longer among the
    // children. Both places have to be emptied while the registers still exist.
    form->DeleteCurrentChild();
    ASSERT_NE(form->GetDeleted(), nullptr);
    // The root gives up ownership, so the reset below runs the form's destructor. Each field takes
    // itself out of the registers as it dies, which works only if the form destroys its fields
    // first.
    auto removed = root()->RemoveChild(form);
    removed.reset();  // the sanitizer build catches a field reaching freed registries
}

TEST_F(FormTest, LaysItsChildrenOutBetweenTwoBands)
{
    // The margin is the height of the bands above and below the content. Starting at 30, the
    // content begins at 30 + 7 = 37. It is empty, so the form ends at 37 + 7 = 44.
    settings.SetInt(AppKey::ListMargin, 7);
    root()->SetCurrentY(30);
    form->Format(10, 110);
    EXPECT_EQ(form->GetTop(), 30);
    EXPECT_EQ(form->GetFlowBottom(), 37);
    EXPECT_EQ(form->GetFlowTop(), 37);  // the text box takes no room
    EXPECT_EQ(form->GetBottom(), 44);
    // The frame lies one pixel outside the given span on the left and the right, so 10 to 110
    // becomes 9 to 111.
    EXPECT_EQ(TRect(form->GetFrameRect()), TRect(9, 30, 111, 44));
    // The parent's position moves past the form, so the next element starts below it.
    EXPECT_EQ(root()->GetCurrentY(), 44);
    EXPECT_EQ(form->GetSize(), TSize(0, 14));

    // Growth of a child moves the end of the content from 37 to 42 and the bottom from 44 to 49.
    // The lower band keeps its height.
    form->GrowChild(text, 0, 5);
    EXPECT_EQ(form->GetFlowTop(), 42);
    EXPECT_EQ(form->GetBottom(), 49);
}

TEST_F(FormTest, PropertiesBecomeTheDefaultsOfNewForms)
{
    settings.Keep(AppKey::FormMethod);
    settings.KeepString(AppKey::FormEncType);
    // Stands in for the user: the hook changes the form while its property dialog is open.
    form_dialogs.on_form = [](TStorageObjectForm* f) {
        f->SetMethod(FormMethodGet);
        *f->GetEncType() = "text/plain";
    };
    EXPECT_TRUE(form->EditProperties());
    // After OK the chosen method and encoding are stored as application settings.
    EXPECT_EQ(AppData.GetInt(AppKey::FormMethod), FormMethodGet);
    std::string encoding;
    AppData.GetString(AppKey::FormEncType, encoding);
    EXPECT_EQ(encoding, "text/plain");
    EXPECT_EQ(view.dirty, 1);

    view.dirty = 0;
    form_dialogs.form_answer = IDCANCEL;
    EXPECT_FALSE(form->EditProperties());
    // A cancelled dialog must not mark the document as changed.
    EXPECT_EQ(view.dirty, 0);
}

TEST_F(FormTest, RightClickSelectsTheFormAndSendsTheChosenCommand)
{
    form->SetFrameRect(0, 30, 100, 100);
    view.scroll = { 0, 20 };
    THeadlessBackend::Instance().ScriptMenuChoices({ 10025 });
    // The click is given in page coordinates and the menu opens in window coordinates. With the
    // view scrolled down by 20, y = 70 becomes 50.
    EXPECT_TRUE(form->EvRButtonDown(0, TPoint(50, 70)));
    ASSERT_EQ(THeadlessBackend::Instance().Menus().size(), 1u);
    const auto& menu = THeadlessBackend::Instance().Menus()[0];
    EXPECT_EQ(menu.point, TPoint(50, 50));
    std::vector<std::string> texts;
    for (const auto& item : menu.items)
        texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{ "Edit Form Properties...", "", "Delete this Form\tDel", "", "Move this form" }));
    // The form is selected by the click itself, so the command sent afterwards acts on this form.
    EXPECT_EQ(view.CurrentElement(), form);
    EXPECT_EQ(view.commands, std::vector<int>{ 10025 });
}

// Creating, renaming, retyping and deleting fields in any order, while reading and while editing,
// with every answer of the duplicate dialog: the registries hold only live fields, each once, a
// numbered position only for its own default text, and every field that has a text (radio buttons
// of a group but the first excepted).
TEST_F(FormTest, RegistriesStayConsistentUnderAnyOrderOfChanges)
{
    // The texts are picked to collide: the same name in two spellings, default names of several
    // types, a number far above the limit, a plain word and the empty string. Any of them can meet
    // any type.
    const char* names[] = { "Text1", "Text2", "text2", "Text3", "Checkbox1", "ButtonGroup1", "ButtonGroup2", "Colour",
                            "Submit1", "Hidden4", "Text2000000000", "Password1", "Multiline1", "", "Other" };
    const char* values[] = { "Text_Value1", "Button_Name1", "Button_Name2", "Checked", "x", "", "Reset_Value1" };
    const int types[] = { FieldType::Unset, 1, 2, 3, 4, 5, 6, 7, 8 };
    // The fixed seed gives the same random numbers on every run, so a failing step can be
    // repeated.
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };

    std::vector<std::unique_ptr<TStorageObjectInput>> fields;
    for (int step = 0; step < 3000; ++step) {
        QuietLoading = pick(3) == 0;
        // After these the dialog takes its proposal.
        const int answers[] = { IDOK, IDIGNORE, IDCANCEL };
        // At most three answers are scripted for a step. Once they are used up the proposal is
        // accepted, so even a run of refused answers comes to an end.
        for (int i = 0; i < 3; ++i)
            form_dialogs.duplicate_answers.push_back({ answers[pick(3)], names[pick(std::size(names))] });
        // With no field left the only possible step is to create one. The other cases would call
        // pick(0), a division by zero.
        switch (fields.empty() ? 0 : pick(5)) {
        case 0:
            fields.push_back(Field(types[pick(std::size(types))], names[pick(std::size(names))],
                                   values[pick(std::size(values))]));
            break;
        case 1:
            fields[pick(int(fields.size()))]->SetName(names[pick(std::size(names))]);
            break;
        case 2:
            fields[pick(int(fields.size()))]->SetValue(values[pick(std::size(values))]);
            break;
        case 3:
            fields[pick(int(fields.size()))]->SetInputType(types[pick(std::size(types))]);
            break;
        default:
            // Erasing destroys the field, and its destructor has to take it out of both registers.
            fields.erase(fields.begin() + pick(int(fields.size())));
            break;
        }
        // Answers that no dialog asked for must not carry over into later steps.
        form_dialogs.duplicate_answers.clear();

        std::set<const TStorageObjectInput*> live;
        for (auto& f : fields)
            live.insert(f.get());
        for (bool ofNames : { true, false }) {
            SCOPED_TRACE(testing::Message() << "step " << step << (ofNames ? " names" : " values"));
            const auto& regs = ofNames ? form->GetNameRegisters() : form->GetValueRegisters();
            auto textOf = [&](const TStorageObjectInput* f) { return ofNames ? f->GetName() : f->GetValue(); };
            std::multiset<const TStorageObjectInput*> numbered;
            for (int t = 0; t < FieldIndex::Count; ++t) {
                const auto& list = regs.numbered[t];
                // A list ends with a field in use, never with a free number, as otherwise it would
                // keep its greatest length for good.
                ASSERT_TRUE(list.empty() || list.back()) << "trailing free number";
                // The room for numbers grows with the fields held: with 3 fields, a list has at
                // most 3 more positions than the spare ones.
                ASSERT_LE(list.size(), live.size() + TStorageObjectForm::SpareDefaultNumbers);
                for (size_t n = 1; n <= list.size(); ++n) {
                    if (!list[n - 1])
                        continue;
                    // Comes before the text is read below, since reading the text of a deleted
                    // field would be undefined.
                    ASSERT_TRUE(live.count(list[n - 1])) << "a deleted field is registered";
                    std::string expected;
                    if (ofNames)
                        TStorageObjectForm::FormatDefaultName(expected, int(n), t);
                    else
                        TStorageObjectForm::FormatDefaultValue(expected, int(n), t);
                    // Position n - 1 has to hold default text n. The comparison ignores case, as
                    // "text2" also takes number 2.
                    ASSERT_TRUE(EqualsNoCase(textOf(list[n - 1]), expected));
                    numbered.insert(list[n - 1]);
                }
            }
            std::set<const TStorageObjectInput*> others(regs.others.begin(), regs.others.end());
            // The set drops repeats, so a difference in size reveals a field that was entered
            // twice.
            ASSERT_EQ(others.size(), regs.others.size()) << "a field listed twice";
            for (auto* f : regs.others)
                ASSERT_TRUE(live.count(f)) << "a deleted field is registered";
            for (auto& f : fields) {
                // The multiset keeps repeats, so this also catches a field that has two numbers or
                // stands under two types.
                size_t times = numbered.count(f.get());
                ASSERT_LE(times, 1u);
                // Either list will do, and a radio button may be in both, so the two are not added
                // up.
                const bool registered = times || others.count(f.get());
                // Only the first radio button of a group has its name registered, and checkbox
                // values are not registered at all. For these fields, absence proves nothing.
                const bool exempt = ofNames ? f->GetInputType() == FieldType::Radio
                                            : f->GetInputType() == FieldType::Checkbox;
                if (textOf(f.get()).empty()) {
                    // An empty text is never registered, whatever the type. Otherwise all unnamed
                    // fields would count as duplicates of each other.
                    ASSERT_FALSE(registered);
                } else if (!exempt) {
                    ASSERT_TRUE(registered) << textOf(f.get());
                }
            }
        }
    }
}
