// The program's own dialogs: the welcome dialog after start-up, the About box and the credits it
// hides, the preferences, the international characters palette and the background picture dialog.
// The application runs them through the functions below; the palette is an object it keeps.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/events.h"

// The welcome dialog's results: the first action the user chose (IDCANCEL for Esc or the close box).
namespace WelcomeChoice {
inline constexpr int Exit = 1000;
inline constexpr int New = 1001;
inline constexpr int Template = 1002;
inline constexpr int Wizard = 1003;
inline constexpr int Open = 1004;
} // namespace WelcomeChoice

// Runs the welcome dialog over parent and answers the choice.
int RunWelcomeDialog(TWindow* parent);
// Runs the About box over parent.
void RunAboutDialog(TWindow* parent);
// Runs the preferences over parent: IDOK when the three settings were stored, IDCANCEL when none was.
int RunPreferencesDialog(TWindow* parent);
// Runs the background picture dialog over parent on the page's background link: IDOK leaves the
// link as typed; IDCANCEL leaves it unchanged.
int RunBackgroundImageDialog(TWindow* parent, std::string& link);

// The About box: the product's name, version and copyright. A right double click with Shift or
// Ctrl held shows the credits.
class zarnAboutDlg : public TDialog {
public:
    explicit zarnAboutDlg(TWindow* parent);

protected:
    void SetupWindow() override;
    void EvRButtonDblClk(const TMouseEvent& event) override;
};

// The palette of international characters: a modeless window whose buttons type their characters
// into the active page through the application's character entry. It takes its place from the
// settings when it opens and stores it there when it closes. The application keeps the object and
// creates its window again after the user closed it.
class TVirtualKeyboardDlg : public TDialog {
public:
    // What types a character (its Latin-1 code) into the view that has the focus.
    using TTypeChar = std::function<void(unsigned char code)>;
    TVirtualKeyboardDlg(TWindow* parent, TTypeChar type);

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

private:
    TTypeChar type_;
};
