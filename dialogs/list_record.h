// The list properties dialog's record logic: the marker button chosen, the capitalize flags, the
// start value and the texts of the start and bullet edits, read from a list, changed as the
// dialog's buttons change them, and written back into the list on OK. Which edits are enabled
// follows from the button: the letter edit for Alphabetic, the roman edit for Roman Numeral, the
// number edit for Numbers and the bullet controls for From Library (and for a user's bullet, which
// no button stands for).
#pragma once

#include <string>

class TStorageObjectList;

namespace ListControl {
inline constexpr int Browse = 101;
inline constexpr int RomanStart = 102;
inline constexpr int Circle = 103;
inline constexpr int Square = 104;
inline constexpr int Alphabetic = 105;
inline constexpr int Roman = 106;
inline constexpr int Numbers = 107;
inline constexpr int NoBullet = 108;
inline constexpr int FromLibrary = 109;
inline constexpr int NumberStart = 111;
inline constexpr int CapitalizeRoman = 112;
inline constexpr int LetterStart = 113;
inline constexpr int CapitalizeAlpha = 114;
inline constexpr int BulletFile = 134;
inline constexpr int HorizontalOffset = 161;
} // namespace ListControl

class TListRecord {
public:
    // The list's values as the dialog opens on them (null: a list of nothing, start 1).
    explicit TListRecord(TStorageObjectList* list);

    // The button checked: one of the ListControl radio numbers, or 0 for a user's bullet.
    int Button() const { return button_; }
    // Whether an edit (or its check box and texts) is enabled for the button.
    bool LetterEnabled() const { return button_ == ListControl::Alphabetic; }
    bool RomanEnabled() const { return button_ == ListControl::Roman; }
    bool NumberEnabled() const { return button_ == ListControl::Numbers; }
    bool BulletEnabled() const { return button_ == ListControl::FromLibrary || button_ == 0; }
    // The capitalize box of the enabled kind (letters or roman numerals).
    bool Capitalize() const { return capitalize_; }

    // The edits' texts: the dialog shows them and hands back what the user typed.
    std::string letter;  // 113
    std::string roman;   // 102
    std::string number;  // 111
    std::string bullet;  // 134, the bullet file
    std::string hspace;  // 161

    // A radio button: the start so far is kept, every edit is emptied and the button's own edit
    // is filled.
    void Choose(int button);
    // The capitalize boxes: the flag follows; the letter follows the letters' box.
    void SetCapitalizeAlpha(bool on);
    void SetCapitalizeRoman(bool on) { capitalize_ = on; }
    // The start the enabled edit gives, or the start kept.
    int StartValue() const;

    // OK, after the enabled edit was found valid. False (nothing written) when the bullet file of
    // From Library does not exist: the dialog says so and stays open.
    bool Store();

private:
    void Clear();
    // Whether the list had no marker style and the button is the one it opened with: the list
    // then keeps having none.
    bool Unstyled(int button) const;
    // The letter at the start's place in the alphabet, a start below 1 counting as 1.
    std::string LetterOf(int start) const;

    TStorageObjectList* list_;
    int button_ = ListControl::NoBullet;
    bool capitalize_ = false;
    int start_ = 1;
    int style_ = -1;    // the list's style as it was read
    int shown_ = 0;     // the button the dialog opened with
    std::string file_;  // the bullet file the bullet edit shows when From Library is chosen
};
