// Keys, characters, clicks and focus given to the real view as the window system delivers them,
// and what they do to the page.
#include <gtest/gtest.h>

#include "model/storage_object_image.h"
#include "platform/events.h"
#include "platform/virtual_keys.h"
#include "resources/command_ids.h"
#include "tests/support/test_page.h"
#include "tests/view/view_fixture.h"
#include "text/storage_object_list_item.h"
#include "text/storage_object_text.h"

namespace {

// Builds each page from HTML or an empty document, hands events to the view's Dispatch functions
// and reads the outcome from the element tree, the current element and the recorded message boxes.
// Keys and characters act on what is current, so a test first places the caret with Select,
// SelectRange or a focus event. Deletion with questions and moving between lists go through
// Command and app_ instead. Element pointers taken before an action are compared afterwards, to
// show that the same element stayed, moved or came back rather than a copy of it.
class ViewInput : public ViewTest {
protected:
    zarnWindowView& OpenPage(const std::string& html)
    {
        document_ = std::make_unique<TFileDocument>(dir_.Write("page.htm", html));
        view_ = Open(*document_, { 400, 300 });
        return *view_;
    }
    // Sends the key-down alone, with no character after it. Text and Enter therefore go through
    // Type, while arrows, Delete and Backspace as an editing key come through here.
    void Key(unsigned key, unsigned modifiers = 0)
    {
        TKeyEvent event;
        event.Key = key;
        event.Modifiers = modifiers;
        view_->DispatchKeyDown(event);
    }
    void Type(std::string_view chars, unsigned modifiers = 0)
    {
        for (char c : chars) {
            TCharEvent event;
            // The cast keeps a byte above 127 from turning negative where char is signed.
            event.Char = static_cast<unsigned char>(c);
            event.Modifiers = modifiers;
            view_->DispatchChar(event);
        }
    }
    void Click(TPoint point)
    {
        TMouseEvent event;
        event.Point = point;
        event.Keys = MK_LBUTTON;
        view_->DispatchMouse(TMouseMessage::LButtonDown, event);
        // As in Windows messages, the button counts as held in the down message and no longer in
        // the up message.
        event.Keys = 0;
        view_->DispatchMouse(TMouseMessage::LButtonUp, event);
    }
    // Looks the element up anew at each call, so an index follows insertions and deletions. An
    // index past the end throws and fails the test.
    TStorageObject* Child(size_t index) { return view_->GetRoot()->GetChildren().at(index).get(); }
    // The stored string has one closing character more than the visible text, which is cut off
    // here. For a null pointer or an element that is no text the result is a marker string, so a
    // comparison fails instead of crashing.
    static std::string Chars(TStorageObject* element)
    {
        auto* text = dynamic_cast<TStorageObjectText*>(element);
        if (!text)
            return "<no text>";
        return text->GetString().substr(0, text->GetString().size() - 1);
    }

    // Declared first, so it is destroyed after the view that may point to it; in the same way
    // view_ goes before document_.
    TTestApp app_; // the move mode, for the views that have an application
    std::unique_ptr<TFileDocument> document_;
    std::unique_ptr<zarnWindowView> view_;
};

TEST_F(ViewInput, FocusOnAnEmptyPageGivesAFirstCleanParagraphThatTypingFills)
{
    document_ = std::make_unique<TFileDocument>();
    view_ = Open(*document_);
    view_->DispatchSetFocus();
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 1u);
    EXPECT_FALSE(view_->IsDirty()) << "an empty page is not counted as changed";
    EXPECT_FALSE(view_->CommandState(24333)->enabled);
    Type("Hi");
    // Shift+Left selects the "i", and the next character replaces the selection: "Hi" becomes
    // "Ho".
    Key(VK_LEFT, MK_SHIFT);
    Type("o");
    EXPECT_EQ(Chars(Child(0)), "Ho");
    EXPECT_TRUE(view_->IsDirty());
}

TEST_F(ViewInput, ACharacterOnARuleStartsAParagraphAfterIt)
{
    OpenPage("<P>Top</P><HR><P>End</P>");
    Child(1)->Select();
    // As a character Backspace must add nothing: a paragraph started for it would make four
    // children.
    Type("\b");
    EXPECT_EQ(view_->GetRoot()->GetChildren().size(), 3u) << "Backspace goes to the rule";
    Type("x");
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 4u);
    // The new paragraph stands between the rule at 1 and "End", now at 3, and is current, so
    // further typing would go on in it.
    EXPECT_EQ(Chars(Child(2)), "x");
    EXPECT_EQ(view_->CurrentElement(), Child(2));
}

TEST_F(ViewInput, DeleteTakesWholeElementsExceptFromText)
{
    OpenPage("<P>Abc</P><TABLE><TR><TD>a</TD></TR></TABLE><P>End</P>");
    // An empty range is a bare caret, here before the "A", so Delete takes one character and not
    // the paragraph.
    SelectRange(*dynamic_cast<TStorageObjectText*>(Child(0)), 0, 0);
    Key(VK_DELETE);
    EXPECT_EQ(Chars(Child(0)), "bc");
    Child(1)->Select();
    Key(VK_DELETE);
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 2u) << "the table went";
    Child(0)->Select();
    // With Ctrl and Shift held, Delete takes the whole paragraph "bc" although it is text.
    Key(VK_DELETE, MK_CONTROL | MK_SHIFT);
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 1u);
    EXPECT_EQ(Chars(Child(0)), "End");
    // Backspace in an empty paragraph removes it after the key.
    TStorageObjectText& end = *dynamic_cast<TStorageObjectText*>(Child(0));
    // The caret stands after the last letter of "End". Three Backspaces empty the paragraph but
    // leave it on the page; the fourth removes it, and from then on there is no Child(0).
    SelectRange(end, 3, 3);
    for (int i = 0; i < 3; ++i)
        Key(VK_BACK);
    EXPECT_EQ(Chars(Child(0)), "");
    Key(VK_BACK);
    EXPECT_TRUE(view_->GetRoot()->GetChildren().empty());
}

TEST_F(ViewInput, EnterInAListItemStartsANewItemAndShiftEnterBreaksTheLine)
{
    OpenPage("<UL><LI>one</LI></UL>");
    TSOLayout* list = dynamic_cast<TSOLayout*>(Child(0));
    ASSERT_NE(list, nullptr);
    // The path is list, item, then the text inside the item; the list's own children are items,
    // not texts.
    auto* first = dynamic_cast<TStorageObjectText*>(list->GetChildren().at(0)->GetChildren().at(0).get());
    ASSERT_NE(first, nullptr);
    SelectRange(*first, 3, 3);
    // The same character does two things: with Shift it is stored in the text as a line break,
    // without it the list gets a second item. The caret moves into that item, as "two" lands
    // there.
    Type("\r", MK_SHIFT);
    EXPECT_EQ(list->GetChildren().size(), 1u);
    EXPECT_EQ(Chars(first), "one\r");
    Type("\r");
    ASSERT_EQ(list->GetChildren().size(), 2u);
    Type("two");
    EXPECT_EQ(Chars(list->GetChildren().at(1)->GetChildren().at(0).get()), "two");
}

TEST_F(ViewInput, AClickBelowTheLastElementSelectsThePage)
{
    OpenPage("<P>Only</P>");
    Child(0)->Select();
    // The window is 300 high, so y = 290 lies far below the single line of text.
    Click({ 100, 290 });
    EXPECT_EQ(view_->CurrentElement(), view_->GetRoot());

    // On an empty page the click starts the first paragraph.
    document_ = std::make_unique<TFileDocument>();
    view_ = Open(*document_);
    // No focus event is sent first, unlike in the focus test, so the paragraph has to come from
    // the click.
    Click({ 50, 50 });
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 1u);
    EXPECT_EQ(view_->CurrentElement(), Child(0));
}

TEST_F(ViewInput, DeleteElementTakesAnEmptiedListWithoutASecondQuestionAndUndeleteBringsItBack)
{
    // Puts the setting back in its destructor, which also runs when a failed ASSERT leaves the
    // test early.
    struct Restore {
        int saved = AppData.GetInt(AppKey::NotifyOnDelete);
        ~Restore() { AppData.SetInt(AppKey::NotifyOnDelete, saved); }
    } restore;
    AppData.SetInt(AppKey::NotifyOnDelete, 1);
    OpenPage("<P>before</P><UL><LI>item</LI></UL>");
    TStorageObject* before = Child(0);
    auto* list = dynamic_cast<TSOLayout*>(Child(1));
    ASSERT_NE(list, nullptr);
    TStorageObject* item = list->GetChildren().at(0).get();
    item->Select();
    // One answer is scripted for one expected question. A second question, for the emptied list,
    // would show as a second recorded box.
    Headless().ScriptAnswers({ IDYES });
    EXPECT_TRUE(view_->Command(CommandId::DeleteElement));
    EXPECT_EQ(Headless().Boxes().size(), 1u) << "asked once, for the item";
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 1u) << "the emptied list went too";
    EXPECT_EQ(Child(0), before);
    // The switch is static and outlives this view, so it must be off again once the list is gone;
    // otherwise later deletions could pass without a question.
    EXPECT_FALSE(TSOLayout::GetDeleteWithoutAsking());

    // One Undelete restores both the list and its item. The pointers compared below are the old
    // ones, so the elements were kept while off the page and not built again.
    EXPECT_TRUE(view_->Command(CommandId::Undelete));
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 2u);
    EXPECT_EQ(Child(1), list);
    ASSERT_EQ(list->GetChildren().size(), 1u);
    EXPECT_EQ(list->GetChildren().at(0).get(), item);
    EXPECT_EQ(view_->CurrentElement(), item);

    // The next deletion asks again.
    Headless().ScriptAnswers({ IDNO });
    EXPECT_TRUE(view_->Command(CommandId::DeleteElement));
    // The boxes are not cleared in between: one from the first deletion and one from this. The
    // command counts as handled even when the answer is No.
    EXPECT_EQ(Headless().Boxes().size(), 2u);
    EXPECT_EQ(view_->GetRoot()->GetChildren().size(), 2u);
}

TEST_F(ViewInput, AListEmptiedByAMoveGoesWithoutAQuestion)
{
    struct Restore {
        int saved = AppData.GetInt(AppKey::NotifyOnDelete);
        ~Restore() { AppData.SetInt(AppKey::NotifyOnDelete, saved); }
    } restore;
    // Questions are switched on so that the empty list of boxes below proves something.
    AppData.SetInt(AppKey::NotifyOnDelete, 1);
    document_ = std::make_unique<TFileDocument>(dir_.Write("page.htm", "<UL><LI>one</LI></UL><OL><LI>two</LI></OL>"));
    // Set up by hand instead of with OpenPage, because the view needs app_ for the move mode.
    view_ = std::make_unique<zarnWindowView>(*document_, &app_);
    view_->Create();
    view_->SetClientSize({ 400, 300 });
    view_->UpdateWindow();
    auto* from = dynamic_cast<TSOLayout*>(Child(0));
    auto* to = dynamic_cast<TSOLayout*>(Child(1));
    ASSERT_TRUE(from && to);
    TStorageObject* one = from->GetChildren().at(0).get();
    TStorageObject* two = to->GetChildren().at(0).get();
    one->Select();
    ASSERT_TRUE(app_.StartMove(one));
    // The move is started on "one" first; the element selected after that marks the target, and
    // "one" lands behind it at index 1.
    two->Select();
    EXPECT_EQ(to->MoveHere(), 1);
    EXPECT_TRUE(Headless().Boxes().empty());
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 1u) << "the emptied list went";
    EXPECT_EQ(Child(0), to);
    ASSERT_EQ(to->GetChildren().size(), 2u);
    EXPECT_EQ(to->GetChildren().at(1).get(), one);
    EXPECT_EQ(view_->CurrentElement(), one);
    EXPECT_FALSE(TSOLayout::GetDeleteWithoutAsking());
}

TEST_F(ViewInput, AResizedPictureFollowsThePointerUntilTheButtonIsReleased)
{
    TBitmap picture(60, 30);
    ASSERT_TRUE(picture.WritePng(dir_.File("p.png")));
    OpenPage("<P><IMG SRC=\"p.png\" WIDTH=\"60\" HEIGHT=\"30\" BORDER=\"0\"></P>");
    // A picture inside a paragraph is no child of the page: it takes one place among the text's
    // characters, and that character's entry points to it.
    auto* image = dynamic_cast<TStorageObjectImage*>(dynamic_cast<TStorageObjectText*>(Child(0))->GetCharData()[0].element);
    ASSERT_NE(image, nullptr);
    const TRect piece = image->GetPieces().front()->GetRect();
    auto mouse = [&](TMouseMessage message, TPoint point) {
        TMouseEvent event;
        event.Point = point;
        view_->DispatchMouse(message, event);
    };
    image->ResizeImage();
    // The pointer sets the lower right corner. From the left edge 40 gives the width, and the old
    // height of 30 plus 10 gives 40. The border is 0, so the piece is as large as the picture.
    mouse(TMouseMessage::Move, { piece.left + 40, piece.bottom + 10 });
    mouse(TMouseMessage::LButtonUp, { piece.left + 40, piece.bottom + 10 });
    EXPECT_EQ(TSize(image->GetWidth(), image->GetHeight()), TSize(40, 40));
    // The drag has ended: the pointer no longer resizes.
    mouse(TMouseMessage::Move, { piece.left + 20, piece.bottom });
    EXPECT_EQ(TSize(image->GetWidth(), image->GetHeight()), TSize(40, 40));

    // Esc ends a drag and leaves the size as it was.
    image->ResizeImage();
    // Had this move been kept, the width would be 20; after Esc it is still 40.
    mouse(TMouseMessage::Move, { piece.left + 20, piece.bottom });
    Key(VK_ESCAPE);
    EXPECT_EQ(TSize(image->GetWidth(), image->GetHeight()), TSize(40, 40));
}

TEST_F(ViewInput, ACommandChosenInAnElementsMenuReachesThePage)
{
    struct Restore {
        int saved = AppData.GetInt(AppKey::NotifyOnDelete);
        ~Restore() { AppData.SetInt(AppKey::NotifyOnDelete, saved); }
    } restore;
    AppData.SetInt(AppKey::NotifyOnDelete, 0);
    TBitmap picture(20, 20);
    ASSERT_TRUE(picture.WritePng(dir_.File("p.png")));
    OpenPage("<P><IMG SRC=\"p.png\" ALT=\"first\">a<IMG SRC=\"p.png\" ALT=\"second\">b</P><HR><P>end</P>");
    auto* text = dynamic_cast<TStorageObjectText*>(Child(0));
    ASSERT_NE(text, nullptr);
    TStorageObject* first = text->GetCharData()[0].element;
    // With the caret at the first picture, a command that went by the caret instead of the click
    // would delete the wrong one.
    SelectRange(*text, 0, 0);
    auto right_click = [&](TStorageObject& element, int command) {
        // The choice is scripted before the click, as the menu is opened and answered while the
        // mouse messages are handled.
        Headless().ScriptMenuChoices({ command });
        TMouseEvent event;
        const TRect place = element.GetPieces().front()->GetRect();
        event.Point = TPoint((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        event.Keys = MK_RBUTTON;
        view_->DispatchMouse(TMouseMessage::RButtonDown, event);
        event.Keys = 0;
        view_->DispatchMouse(TMouseMessage::RButtonUp, event);
    };
    // The caret stands before the first picture; the second one is deleted from its menu.
    right_click(*text->GetCharData()[2].element, ImageCommand::DeleteInline);
    // A picture reads as the character 0x1b in the string. The literal is split because "a" and
    // "b" are hex digits and would otherwise be taken into the escape.
    EXPECT_EQ(Chars(text), "\x1b" "ab") << "the picture clicked went";
    EXPECT_EQ(text->GetCharData()[0].element, first);
    right_click(*Child(1), 10025);
    ASSERT_EQ(view_->GetRoot()->GetChildren().size(), 2u) << "the rule went";
    EXPECT_EQ(Chars(Child(1)), "end");
    // One menu for each right click, so both commands came by way of a menu.
    EXPECT_EQ(Headless().Menus().size(), 2u);
    EXPECT_TRUE(view_->IsDirty());
}

} // namespace
