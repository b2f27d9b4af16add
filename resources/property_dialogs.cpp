/*
 * Lays out the property dialogs and sheet pages as data: a number, a caption, a rectangle and a
 * list of controls for each. Small helpers build the common controls, and a control that needs
 * another style or height is written out in braces instead. FieldDialog puts the shared frame and
 * buttons around the form-field dialogs. The helpers run during static initialization, so a static
 * initializer in another source file can't count on these templates being ready. A control number
 * has meaning only within its own dialog: 101 is the column count on one table page and a width in
 * pixels on the next.
 */
#include "resources/property_dialogs.h"

namespace {

using K = TControlKind;

// The 1 is Win32's IDOK. Only the position varies: at (133, 7) in a dialog 190 wide the button
// ends at 183, which leaves a margin of 7.
TControlTemplate Ok(int x, int y) { return { 1, K::DefPushButton, "OK", { x, y, 50, 14 } }; }
// The 2 is Win32's IDCANCEL. Stacked under OK the button goes 19 lower, so 7 and 26 leave a gap of
// 5 between buttons 14 high.
TControlTemplate Cancel(int x, int y) { return { 2, K::PushButton, "Cancel", { x, y, 50, 14 } }; }
// A label that code has to address gets its own number; the rest share IDC_STATIC and can't be
// told apart by number. The height comes before the number, so a numbered label has to spell out
// the usual 8 as well. Texts that wrap or contain a line break need a larger height, such as 18
// for two lines.
TControlTemplate Label(const char* text, int x, int y, int cx, int cy = 8, int id = IDC_STATIC)
{
    return { id, K::Static, text, { x, y, cx, cy } };
}
// A style passed here replaces ES_AUTOHSCROLL and isn't added to it, so a caller that still wants
// sideways scrolling must name it again. The height is fixed at 12. A label 8 high therefore sits
// 2 lower than its field to share its middle, as with 12 and 10 in the first row of
// DialogTableSize.
TControlTemplate Edit(int id, int x, int y, int cx, unsigned style = ES_AUTOHSCROLL)
{
    return { id, K::Edit, "", { x, y, cx, 12 }, style };
}
// Pass true for the first button of a set. By the Win32 rule a group runs from one WS_GROUP
// control to the next in list order, so the buttons of a set must follow their first one. In
// DialogRule, without the flag on "Left", the two fill and three alignment buttons would form one
// set.
TControlTemplate Radio(int id, const char* text, int x, int y, int cx, bool first = false)
{
    return { id, K::RadioButton, text, { x, y, cx, 10 }, first ? WS_GROUP : 0u };
}
// The box is only a frame beside the other controls, not their parent: what stands inside it is
// still placed from the dialog's corner. Moving a box therefore means moving its contents by the
// same amount.
TControlTemplate Group(const char* text, int x, int y, int cx, int cy, int id = IDC_STATIC)
{
    return { id, K::GroupBox, text, { x, y, cx, cy } };
}

} // namespace

// ---- Table sheet pages

const TDialogTemplate DialogTableSize = {
    5, "Size and Layout", { 0, 0, 250, 150 },
    {
        Label("Columns:", 10, 12, 70), Edit(101, 84, 10, 36),
        Label("Rows:", 10, 32, 70), Edit(102, 84, 30, 36),
        Label("Border Thickness:", 10, 52, 70), Edit(112, 84, 50, 36),
        Label("Frame:", 10, 72, 70), Edit(109, 84, 70, 36),
        Label("Cell Padding:", 10, 92, 70), Edit(113, 84, 90, 36),
        { 103, K::PushButton, "", { 136, 10, 104, 96 }, BS_OWNERDRAW },
    },
};

// The five radio buttons are one set, even though fields and labels stand between them. Each
// choice but the automatic one has its field and unit label on its own row: 108 goes with 101 and
// 507, 115 with 102 and 509, 110 with 105 and 505, 107 with 103 and 506. Like the other sheet
// pages, it has no OK or Cancel of its own.
const TDialogTemplate DialogTableWidth = {
    13, "Width", { 0, 0, 250, 150 },
    {
        Group("Table and Column Widths", 7, 5, 236, 138, 104),
        Radio(106, "Automatic (Best Fit)", 15, 20, 150, true),
        Radio(108, "Fixed Table Width", 15, 40, 100),
        Edit(101, 122, 38, 40), Label("Pixels", 168, 40, 70, 8, 507),
        Radio(115, "Proportional Table Width", 15, 62, 100),
        Edit(102, 122, 60, 40), Label("Percent of browser", 168, 62, 70, 8, 509),
        Radio(110, "Fixed Columns", 15, 88, 100),
        Edit(105, 122, 86, 40), Label("Pixels", 168, 88, 70, 8, 505),
        Radio(107, "Proportional Columns", 15, 110, 100),
        Edit(103, 122, 108, 40), Label("Percent", 168, 110, 70, 8, 506),
    },
};

// The pairs 110 with 105 and 107 with 103 also occur in DialogTableWidth, but there they set
// column widths and here the width of the whole table. Code that reads them must know which page
// it is on.
const TDialogTemplate DialogTableAdvanced = {
    12, "Advanced Options", { 0, 0, 250, 150 },
    {
        { 119, K::CheckBox, "Use advanced table settings", { 10, 10, 200, 10 } },
        Group("Table Width", 7, 28, 236, 70, 118),
        Radio(110, "Fixed:", 15, 46, 80, true),
        Edit(105, 100, 44, 40), Label("Pixels", 146, 46, 80),
        Radio(107, "Percentage:", 15, 70, 80),
        Edit(103, 100, 68, 40), Label("Percent of browser", 146, 70, 90),
    },
};

// ---- Column widths

const TDialogTemplate DialogColumnPixels = {
    100, "Column Width in Pixels", { 0, 0, 190, 70 },
    {
        Group("Column Width", 7, 5, 120, 40, 1005),
        Label("Pixels:", 15, 22, 40), Edit(102, 60, 20, 50),
        Ok(133, 7), Cancel(133, 26),
    },
};

// Field 104 holds the percentage, as it does in DialogColumnFreeForm, while 102 is the pixel field
// there and in DialogColumnPixels. Keep these numbers in step across the three.
const TDialogTemplate DialogColumnPercent = {
    14, "Column Width as Percent of Browser Width", { 0, 0, 220, 70 },
    {
        Group("Column Width", 7, 5, 150, 40, 103),
        Label("Percent of Browser Width:", 15, 22, 90), Edit(104, 108, 20, 30), Label("%", 142, 22, 10),
        Ok(163, 7), Cancel(163, 26),
    },
};

// Offers both units of the two dialogs above plus a choice without a number: 106 goes with field
// 102, 107 with field 104, and 105 has no field.
const TDialogTemplate DialogColumnFreeForm = {
    6, "Column Properties", { 0, 0, 230, 90 },
    {
        Group("Column Width", 7, 5, 160, 78, 103),
        Radio(105, "Just big enough to contain data", 15, 20, 145, true),
        Radio(106, "Pixels:", 15, 40, 70), Edit(102, 90, 38, 50),
        Radio(107, "% of Table Width:", 15, 60, 70), Edit(104, 90, 58, 50),
        Ok(173, 7), Cancel(173, 26),
    },
};

// ---- Lists

const TDialogTemplate DialogList = {
    41, "List Properties", { 0, 0, 300, 200 },
    {
        Group("Bullets", 7, 5, 228, 188, 1005),
        Radio(108, "None", 15, 18, 60, true),
        Radio(103, "Circle", 15, 32, 60),
        Radio(104, "Square", 15, 46, 60),
        Radio(105, "Alphabetic", 15, 62, 60),
        Label("Start at:", 80, 62, 32, 8, 19129), Edit(113, 114, 60, 20),
        Label("(a-z, A-Z)", 138, 62, 40, 8, 19132),
        { 114, K::CheckBox, "Capitalize", { 180, 62, 52, 10 } },
        Radio(106, "Roman Numeral", 15, 80, 62),
        Label("Start at:", 80, 80, 32, 8, 19130), Edit(102, 114, 78, 20),
        Label("(1 - 99)", 138, 80, 40, 8, 19133),
        { 112, K::CheckBox, "Capitalize", { 180, 80, 52, 10 } },
        Radio(107, "Numbers", 15, 98, 60),
        Label("Start at:", 80, 98, 32, 8, 19131), Edit(111, 114, 96, 20),
        Label("(1 - 99)", 138, 98, 40, 8, 19134),
        Radio(109, "From Library", 15, 116, 60),
        Label("Bullet image file name:", 15, 132, 120, 8, 138),
        Edit(134, 15, 144, 160), { 101, K::PushButton, "Browse...", { 180, 143, 50, 14 } },
        Label("Horizontal Offset", 15, 166, 70, 8, 116), Edit(161, 90, 164, 24),
        Label("Pixels", 120, 166, 30, 8, 127),
        { 135, K::Static, "Vertical\nOffset", { 160, 160, 40, 16 }, WS_HIDDEN },
        { 162, K::Edit, "", { 200, 164, 24, 12 }, WS_HIDDEN },
        { 117, K::Static, "Pixels", { 226, 166, 8, 8 }, WS_HIDDEN },
        Ok(243, 7), Cancel(243, 26),
    },
};

// ---- Rules

const TDialogTemplate DialogRule = {
    38, "Horizontal Rule Properties", { 0, 0, 240, 140 },
    {
        Group("Thickness", 7, 5, 170, 28, 101),
        Edit(102, 15, 15, 40), Label("Pixels", 60, 17, 60),
        Group("Length", 7, 37, 170, 28, 112),
        Edit(104, 15, 47, 40), Label("% of page", 60, 49, 60),
        Group("Fill", 7, 69, 170, 28, 105),
        Radio(106, "Solid", 15, 81, 60, true),
        Radio(107, "Engraved", 90, 81, 70),
        Group("Alignment", 7, 101, 170, 32, 108),
        Radio(109, "Left", 15, 115, 45, true),
        Radio(110, "Center", 65, 115, 50),
        Radio(111, "Right", 120, 115, 50),
        Ok(183, 7), Cancel(183, 26),
    },
};

// The ranges are label text only; the fields carry no limit and no digits-only style, so editing a
// label doesn't change what can be typed. The Browse button starts 1 above its field because it is
// 14 high against 12, which puts both middles at 162.
const TDialogTemplate DialogRuleImage = {
    36, "Library Image Rule Properties", { 0, 0, 300, 200 },
    {
        Group("Rule Image Size", 7, 5, 228, 62, 106),
        Label("Width", 15, 19, 30), Edit(134, 50, 17, 36), Label("Pixels (10 - 999)", 92, 19, 90),
        Label("Height", 15, 35, 30), Edit(135, 50, 33, 36), Label("Pixels (10 - 99)", 92, 35, 90),
        Label("If pixel field blank, rule is original size.", 15, 51, 210),
        Group("Alignment", 7, 70, 228, 26, 108),
        Radio(109, "Left", 15, 81, 50, true),
        Radio(110, "Center", 80, 81, 50),
        Radio(111, "Right", 145, 81, 50),
        Label("Please enter the file name of the rule image:\n(for example:  C:\\rule\\bigrule.gif)", 7, 102, 228,
              18),
        Label("The image must be in one of the following formats: gif, jpg, bmp, pcx, tiff (these will be "
              "automatically converted to gif format).",
              7, 124, 228, 26),
        Edit(117, 7, 156, 228), { 105, K::PushButton, "Browse...", { 243, 155, 50, 14 } },
        Ok(243, 7), Cancel(243, 26),
    },
};

// ---- Image sheet pages

const TDialogTemplate DialogImageName = {
    39, "Image", { 0, 0, 250, 150 },
    {
        Label("Please enter the file name of the image:\n(for example:  C:\\images\\mylogo.gif)", 7, 7, 236, 18),
        Edit(101, 7, 28, 180), { 102, K::PushButton, "Browse...", { 193, 27, 50, 14 } },
        Label("The image must be in one of the following formats: gif, jpg, bmp, pcx, tiff (these will be "
              "automatically converted to gif format).",
              7, 48, 236, 26),
        Label("Optional:\nText displayed instead of the image for non graphical browsers:", 7, 82, 236, 18),
        Edit(103, 7, 104, 236),
    },
};

// This page is 160 high, 10 more than the other sheet pages, to make room for the border row at
// 140. The alignment buttons are 45 wide and end at 60, just short of the icon at 62; a longer
// caption would need the icon moved. As in the rule dialog, the ranges are only text.
const TDialogTemplate DialogImageLayout = {
    40, "Layout", { 0, 0, 250, 160 },
    {
        Group("Alignment with text", 7, 5, 80, 62),
        { 5, K::Icon, "5", { 62, 18, 20, 20 } },
        Radio(104, "Top", 15, 18, 45, true),
        Radio(105, "Middle", 15, 34, 45),
        Radio(106, "Bottom", 15, 50, 45),
        Group("Space Around Image", 92, 5, 151, 48),
        Label("Left-Right", 100, 18, 44), Edit(107, 146, 16, 30), Label("Pixels (0-100)", 180, 18, 60),
        Label("Top-Bottom", 100, 34, 44), Edit(108, 146, 32, 30), Label("Pixels (0-100)", 180, 34, 60),
        Group("Image Size", 7, 72, 236, 62),
        { 6, K::Icon, "6", { 210, 84, 20, 20 } },
        Label("Width", 15, 86, 30), Edit(110, 50, 84, 36), Label("Pixels (10 - 500)", 92, 86, 80),
        Label("Height", 15, 102, 30), Edit(111, 50, 100, 36), Label("Pixels (10 - 500)", 92, 102, 80),
        Label("If blank, image is original size.", 15, 118, 200),
        Label("Border Thickness", 7, 142, 70), Edit(109, 80, 140, 30), Label("Pixels (0-10)", 116, 142, 70),
    },
};

// ---- Forms

const TDialogTemplate DialogFormSetup = {
    43, "Form Properties", { 0, 0, 280, 200 },
    {
        Label("The encoding type and the action tell the web server how to receive the form and which program "
              "handles it.",
              7, 7, 266, 18),
        Label("Leave \"Enctype\" blank when the form is sent to the Hirevale forms processor; another web server "
              "documents its own values.",
              7, 28, 266, 18),
        Label("Enctype:", 7, 52, 40), Edit(101, 50, 50, 223),
        Label("Action:", 7, 70, 40), Edit(105, 50, 68, 223),
        Group("Method", 7, 88, 266, 66),
        Label("The web server decides which method the form uses; for the Hirevale server it is Post.", 15, 100,
              250, 18),
        Radio(110, "Post", 15, 122, 60, true),
        Radio(109, "Get", 15, 138, 60),
        Ok(167, 178), Cancel(223, 178),
    },
};

// Control 501 starts empty and has to be given the clashing name before the text around it reads
// as a sentence. It is written out because Label takes no style and the name is centered. The
// second button is 1001 and not 2, so there is no Cancel button here and "Ignore" arrives under
// its own number.
const TDialogTemplate DialogDuplicateName = {
    63, "Duplicate name warning", { 0, 0, 250, 140 },
    {
        Label("The name:", 7, 7, 236),
        { 501, K::Static, "", { 7, 19, 236, 8 }, SS_CENTER },
        Label("is already in use. Please enter a unique name or accept the supplied name. You may also choose to "
              "use the duplicate name by pressing the ignore button. By pressing the ignore button, your form may "
              "not function as intended.",
              7, 31, 236, 50),
        Edit(502, 7, 86, 236),
        Ok(137, 118), { 1001, K::PushButton, "Ignore", { 193, 118, 50, 14 } },
    },
};

namespace {

// The frame of every form-field dialog: 252 by 218 with OK and Cancel at the bottom right.
TDialogTemplate FieldDialog(int id, const char* caption, std::vector<TControlTemplate> controls)
{
    // The buttons are appended last, which by the Win32 rule also puts them last in the tab order.
    // They end at 189 and 245, the second leaving 7 of the width of 252, and at 211, leaving 7 of
    // the height of 218. The numbers 1 and 2 must stay free in the lists passed in.
    controls.push_back(Ok(139, 197));
    controls.push_back(Cancel(195, 197));
    // The list was taken by value, so it can be moved into the result; anything to be added must
    // go in before this line.
    return { id, caption, { 0, 0, 252, 218 }, std::move(controls) };
}

} // namespace

// The name is field 110 here and in the submit, reset, password, multiline and text dialogs, but
// not in the radio and hidden ones.
const TDialogTemplate DialogCheckbox = FieldDialog(46, "Checkbox Properties", {
    Label("Name:", 10, 14, 50), Edit(110, 64, 12, 178),
    Group("Initial setting", 10, 36, 232, 44),
    Radio(197, "Checked", 20, 50, 80, true),
    Radio(198, "Unchecked", 20, 64, 80),
});

// Two names are asked for: the group in 103 and the button in 102. CBS_DROPDOWN lets the user type
// a group as well as pick one. The combo box height of 80 counts the opened list, so it may reach
// over the rows below.
const TDialogTemplate DialogRadio = FieldDialog(47, "Radio Button Properties", {
    Label("Button group:", 10, 14, 56),
    { 103, K::ComboBox, "", { 68, 12, 120, 80 }, CBS_DROPDOWN },
    { 104, K::PushButton, "New group", { 192, 11, 50, 14 } },
    Label("Button Name:", 10, 36, 56), Edit(102, 68, 34, 174),
    Group("Initial setting", 10, 58, 232, 44),
    Radio(199, "Checked", 20, 72, 80, true),
    Radio(200, "Unchecked", 20, 86, 80),
});

const TDialogTemplate DialogSubmit = FieldDialog(48, "Submit Button Properties", {
    Label("Button Name", 10, 14, 56), Edit(110, 68, 12, 174),
});

const TDialogTemplate DialogReset = FieldDialog(49, "Reset Button Properties", {
    Label("Button name ", 10, 14, 56), Edit(110, 68, 12, 174),
});

const TDialogTemplate DialogPassword = FieldDialog(52, "Password Field Properties", {
    Label("Name:", 10, 14, 70), Edit(110, 84, 12, 158),
    Label("Default Password:", 10, 34, 70), Edit(111, 84, 32, 158),
    Label("Input Box Size", 10, 54, 70), Edit(112, 84, 52, 30), Label("Characters across", 120, 54, 100),
});

// The name is field 112 and the value 111. In DialogPassword and DialogText 112 is the width, so
// code shared between these dialogs would mix them up.
const TDialogTemplate DialogHidden = FieldDialog(53, "Hidden Field Properties", {
    Label("Name:", 10, 14, 50), Edit(112, 64, 12, 178),
    Label("Value:", 10, 34, 50), Edit(111, 64, 32, 178),
});

// ES_WANTRETURN makes Enter start a new line in the text; without it Enter would press OK.
// ES_AUTOHSCROLL is left out so that long lines wrap. The default text is 113 because 111 and 112
// are the width and the number of lines here.
const TDialogTemplate DialogMultiline = FieldDialog(54, "Multiline Text Field Properties", {
    Label("Name:", 10, 14, 60), Edit(110, 74, 12, 168),
    Label("Default Text (optional):", 10, 32, 150),
    { 113, K::Edit, "", { 10, 44, 232, 80 }, ES_MULTILINE | ES_WANTRETURN },
    Label("Field Width:", 10, 136, 60), Edit(111, 74, 134, 30), Label("characters", 110, 136, 60),
    Label("Lines Down:", 10, 156, 60), Edit(112, 74, 154, 30),
});

// Fields 110 to 112 mean the same as in DialogPassword: name, default text and width. Field 113
// adds the longest input allowed, which is separate from the visible width.
const TDialogTemplate DialogText = FieldDialog(55, "Text Field Properties", {
    Label("Name:", 10, 14, 100), Edit(110, 114, 12, 128),
    Label("Default Text (optional):", 10, 34, 100), Edit(111, 114, 32, 128),
    Label("Text Field Width", 10, 54, 100), Edit(112, 114, 52, 30), Label("Characters", 150, 54, 60),
    Label("Max # of Characters Allowed", 10, 74, 100), Edit(113, 114, 72, 30),
});

// ---- Links and targets

const TDialogTemplate DialogTarget = {
    57, "Create a Target", { 0, 0, 196, 98 },
    {
        Label("Target Name", 7, 7, 182), Edit(101, 7, 19, 182),
        Label("The highlighted text or image will become a target.", 7, 39, 182, 20),
        Ok(83, 77), Cancel(139, 77),
    },
};

// The combo box takes 70 from 27 down, past the dialog's height of 76, because that height
// includes the opened list.
const TDialogTemplate DialogLinkWithin = {
    58, "Link within this page", { 0, 0, 196, 76 },
    {
        Label("The highlighted text will link to the target named:", 7, 7, 182, 16),
        { 101, K::ComboBox, "", { 7, 27, 182, 70 }, CBS_DROPDOWN },
        Ok(83, 55), Cancel(139, 55),
    },
};

// The optional target name is field 103, since 102 is the Browse button; in DialogLinkUrl, which
// has no such button, it is 102.
const TDialogTemplate DialogLinkPage = {
    59, "Link to another page", { 0, 0, 195, 107 },
    {
        Label("Link to filename:", 7, 7, 181), Edit(101, 7, 19, 125),
        { 102, K::PushButton, "Browse...", { 138, 18, 50, 14 } },
        Label("Optional: Target name within this file:", 7, 41, 181), Edit(103, 7, 53, 181),
        Ok(82, 86), Cancel(138, 86),
    },
};

const TDialogTemplate DialogLinkUrl = {
    60, "Link to a remote page (URL)", { 0, 0, 195, 105 },
    {
        Label("Link to URL:", 7, 7, 181), Edit(101, 7, 19, 181),
        Label("Optional: Target name within this URL:", 7, 41, 181), Edit(102, 7, 53, 181),
        Ok(82, 84), Cancel(138, 84),
    },
};

// The address is field 102, not 101 as in the other link dialogs. The example shows the mailto:
// prefix as part of what is typed.
const TDialogTemplate DialogLinkMail = {
    61, "Link to e-mail address", { 0, 0, 194, 99 },
    {
        Label("Mail to:", 7, 7, 180), Edit(102, 7, 19, 180),
        Label("For example:  mailto:someone@example.com", 7, 41, 180, 16),
        Ok(81, 78), Cancel(137, 78),
    },
};
