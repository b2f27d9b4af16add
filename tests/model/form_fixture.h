// A page with a form for the form and form-field tests: scripted form dialogs and helpers that make
// fields the way the reader and the insert commands do.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/process_flags.h"
#include "model/storage_object_form.h"
#include "model/storage_object_input.h"
#include "tests/model/test_elements.h"

// Also answers the form's and the fields' property dialogs (with a fixed button, after an optional
// change to the element) and notes whether InsertionFlag was set while a field's dialog ran.
class TFormDialogs : public TTestDialogs {
public:
    int ExecuteFormSetupDlg(TPageView*, TStorageObjectForm* form) override
    {
        if (on_form)
            on_form(form);
        return form_answer;
    }
    int ExecuteInputDlg(TPageView*, TStorageObjectInput* field) override
    {
        insertion_during_dialog = InsertionFlag;
        if (on_field)
            on_field(field);
        return field_answer;
    }

    std::function<void(TStorageObjectForm*)> on_form;
    int form_answer = IDOK;
    std::function<void(TStorageObjectInput*)> on_field;
    int field_answer = IDOK;
    bool insertion_during_dialog = false;
};

class FormTest : public PageTest {
protected:
    FormTest()
    {
        form = Add<TStorageObjectForm>(root());
        text = Add<TBox>(form, 2);
    }
    ~FormTest() override { QuietLoading = false; }

    // A field of the form in its text, owned by the test; the type is set first, as the insert
    // commands do, unless it is unset.
    std::unique_ptr<TStorageObjectInput> Field(int type, const std::string& name = "", const std::string& value = "")
    {
        auto field = std::make_unique<TStorageObjectInput>(form, text, &view);
        if (type != FieldType::Unset)
            field->SetInputType(type);
        if (!name.empty())
            field->SetName(name);
        if (!value.empty())
            field->SetValue(value);
        return field;
    }
    std::string Proposal(int typeIndex) const
    {
        std::string out;
        form->MakeDefaultName(out, typeIndex);
        return out;
    }

    TStorageObjectForm* form = nullptr;
    TBox* text = nullptr;
    TFormDialogs form_dialogs;
};
