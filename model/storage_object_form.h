// The form element: the container of the page elements inside an HTML form, with its ACTION,
// METHOD and ENCTYPE, laid out between two empty bands. It also keeps the registries of the NAME
// and VALUE texts of its form fields, which find duplicates, let the user resolve them and propose
// unique default texts such as Checkbox3 for new fields.
//
// Ownership: the registries point at fields without owning them. A field is in them only while it
// lives: its destructor takes it out, and the form deletes its children (and so every field inside
// it) before its registries.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/so_layout.h"
#include "model/url.h"

// The registries' type index of a field: its field type minus 1.
namespace FieldIndex {
inline constexpr int Checkbox = 0;
inline constexpr int Radio = 1;
inline constexpr int Submit = 2;
inline constexpr int Reset = 3;
inline constexpr int Text = 4;
inline constexpr int Multiline = 5;
inline constexpr int Hidden = 6;
inline constexpr int Password = 7;
inline constexpr int Count = 8;
} // namespace FieldIndex

// METHOD of a form.
inline constexpr int FormMethodGet = 1;
inline constexpr int FormMethodPost = 2;

class TStorageObjectInput;

class TStorageObjectForm : public TSOLayout {
public:
    // One set of registers, for the NAME or for the VALUE texts. numbered[t][n - 1] holds the field
    // whose text is the default text of type index t with the number n (null: a free number);
    // others holds every other registered field, and the radio buttons whose NAME is a numbered
    // group name, in the order registered.
    struct TRegisters {
        std::array<std::vector<TStorageObjectInput*>, FieldIndex::Count> numbered;
        std::vector<TStorageObjectInput*> others;
    };

    TStorageObjectForm(TSOLayout* parent, TPageView* view);
    ~TStorageObjectForm() override;

    int GetKind() const override { return ElementKind::Form; }
    int WriteHtml(std::ostream& os, const std::string& folder, int& column) override;
    void Format(int left, int right) override;
    int GetBottom() override;
    int GetTop() override;
    int GetFlowTop() override;
    int GetFlowBottom() override;
    TSize GetSize() override;
    bool TakesOwnClicks() const override { return true; }
    void ShowContextMenu(const TPoint& point) override;
    bool EditProperties() override;
    void GrowChild(TStorageObject* child, int dx, int dy) override;
    // A form is its own form, and so are the elements inside it, wherever the form is put.
    void SetForm(TSOLayout*) override { }

    TURL* GetAction() { return &action_; }
    int GetMethod() const { return method_; }
    std::string* GetEncType() { return &encoding_; }
    void SetMethod(int method) { method_ = method; }

    // Registers the field's NAME under a type index (0-7): refused (false) for no field, an index
    // outside 0-7, an empty NAME or a field already registered. A NAME that another registered
    // field has is a duplicate: the second radio button of a group is left out (true); any other
    // field gets the duplicate-name dialog with a proposal, unless QuietLoading is set, in which
    // case it is registered as it is. The last argument is not used.
    bool AddInputName(TStorageObjectInput* field, int typeIndex, int unused = 0);
    // Takes the field out of every name register, whatever its NAME; false when it was in none.
    bool RemoveInputName(TStorageObjectInput* field);
    // Enters the field by its NAME: a numbered default name at its number, any other NAME (and a
    // radio group's numbered name as well) among the others; false for a field already entered.
    bool ReserveDefaultName(TStorageObjectInput* field);
    // out becomes the default name of the type index with the lowest number that is free and that
    // no registered field uses; false (out unchanged) for an index outside 0-7.
    bool MakeDefaultName(std::string& out, int typeIndex) const;
    // The default name of the type index with the number; false for an index outside 0-7.
    static bool FormatDefaultName(std::string& out, int number, int typeIndex);
    // Appends the NAME of every registered radio button other than except (compared without
    // regard to case), last registered first, each once; false without a list.
    bool FillRadioGroupNames(std::vector<std::string>* names, const std::string& except) const;

    // The twins of the above for the VALUE texts. Radio buttons have no exception here: a
    // duplicate VALUE gets the dialog for them too.
    bool AddInputValue(TStorageObjectInput* field, int typeIndex, int unused = 0);
    bool RemoveInputValue(TStorageObjectInput* field);
    bool ReserveDefaultValue(TStorageObjectInput* field);
    bool MakeDefaultValue(std::string& out, int typeIndex) const;
    static bool FormatDefaultValue(std::string& out, int number, int typeIndex);

    // The registers as they stand, for checks.
    const TRegisters& GetNameRegisters() const { return names_; }
    const TRegisters& GetValueRegisters() const { return values_; }

    // The type index and number of a text that is a numbered default text of these registers, or
    // false. A number counts only up to the number of fields the registers hold plus
    // SpareDefaultNumbers, so that a page cannot make a register grow with its numbers.
    static constexpr int SpareDefaultNumbers = 64;
    bool ParseDefaultName(const std::string& text, int& typeIndex, int& number) const;
    bool ParseDefaultValue(const std::string& text, int& typeIndex, int& number) const;

private:
    enum class TWhich { Name, Value };

    TRegisters& RegistersOf(TWhich which) { return which == TWhich::Name ? names_ : values_; }
    const TRegisters& RegistersOf(TWhich which) const { return which == TWhich::Name ? names_ : values_; }
    static std::string& TextOf(TStorageObjectInput& field, TWhich which);
    bool Add(TWhich which, TStorageObjectInput* field, int typeIndex);
    bool Remove(TWhich which, TStorageObjectInput* field);
    bool Reserve(TWhich which, TStorageObjectInput* field);
    bool MakeDefault(TWhich which, std::string& out, int typeIndex) const;
    bool ParseDefault(TWhich which, const std::string& text, int& typeIndex, int& number) const;
    bool IsRegistered(TWhich which, const TStorageObjectInput* field) const;
    // A registered field other than field whose text equals text without regard to case, or null.
    TStorageObjectInput* FindText(TWhich which, const std::string& text, const TStorageObjectInput* field) const;
    // The number of fields the registers hold.
    int HeldCount(TWhich which) const;

    TURL action_;
    int method_ = FormMethodPost;
    std::string encoding_;
    TRegisters names_;
    TRegisters values_;
};
