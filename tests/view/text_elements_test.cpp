// What a text block does for the elements embedded in it and the anchors over it: they are hit
// where they are drawn, and they go with the text into another page.
#include <gtest/gtest.h>

#include "model/storage_object_anchor.h"
#include "model/storage_object_image.h"
#include "tests/view/view_fixture.h"
#include "text/storage_object_text.h"

namespace {

// Puts pictures, anchors and a counter inside one text block and checks how the block answers for
// them when it is hit-tested or handed to another view. OpenPage writes a body to the test folder
// and opens it, FirstText takes the root's first child, and TargetNames reads the names a view
// lists. The state shared between block and view is the target list, the last anchor and the
// counter count, which SetView has to move along with the text.
class TextElements : public ViewTest {
protected:
    std::unique_ptr<zarnWindowView> OpenPage(const std::string& name, const std::string& body)
    {
        documents_.push_back(std::make_unique<TFileDocument>(dir_.Write(name, "<BODY>" + body + "</BODY>")));
        return Open(*documents_.back(), { 400, 300 });
    }
    static TStorageObjectText& FirstText(zarnWindowView& view)
    {
        auto* text = dynamic_cast<TStorageObjectText*>(view.GetRoot()->GetChildren().at(0).get());
        EXPECT_NE(text, nullptr);
        return *text;
    }
    static std::vector<std::string> TargetNames(zarnWindowView& view)
    {
        struct : TTargetNameReceiver {
            void AddName(const std::string& name) override { names.push_back(name); }
            std::vector<std::string> names;
        } receiver;
        view.ListTargetNames(&receiver);
        return receiver.names;
    }

    // Held by pointer, so opening a second page does not move the document the first view refers
    // to. As members they also outlive the views, which are locals of the tests.
    std::vector<std::unique_ptr<TFileDocument>> documents_;
};

TEST_F(TextElements, AnEmbeddedPictureIsHitAndMetWhereverItIsDrawn)
{
    auto view = OpenPage("page.htm", "<P>a<IMG SRC=\"pic.png\" WIDTH=\"20\" HEIGHT=\"20\">b</P>");
    TStorageObjectText& text = FirstText(*view);
    // The block keeps one record per character and a picture counts as one: a, picture, b.
    TStorageObject* image = text.GetCharData()[1].element;
    ASSERT_NE(image, nullptr);
    const TPoint far_away(300, 250);
    EXPECT_FALSE(text.HitTest(far_away));
    // A picture drawn outside the text's lines still belongs to the text.
    image->MoveTo(far_away.x - 5, far_away.y - 5);
    // The corner is now at (295, 245) and the picture is 20 by 20, so it covers the point.
    EXPECT_TRUE(text.HitTest(far_away));
    EXPECT_TRUE(text.Intersects(TRect(far_away, TSize(2, 2))));
    // At x = 350 the rectangle lies past the picture's right edge at 315.
    EXPECT_FALSE(text.Intersects(TRect(TPoint(far_away.x + 50, far_away.y), TSize(2, 2))));
}

TEST_F(TextElements, ATextTakesItsPicturesTargetsAndCounterIntoAnotherPage)
{
    auto from = OpenPage("from.htm", "<P><A NAME=\"top\">a</A><IMG SRC=\"c.gif\" QVAT_COUNTER>"
                                     "<A HREF=\"x.htm\">b</A><BR>c</P>");
    auto to = OpenPage("to.htm", "<P>x</P>");
    TStorageObjectText& text = FirstText(*from);
    ASSERT_EQ(from->GetCounterCount(), 1);
    ASSERT_EQ(TargetNames(*from), std::vector<std::string>{ "top" });
    auto* target = dynamic_cast<TStorageObjectAnchor*>(text.GetCharData()[0].anchor);
    ASSERT_NE(target, nullptr);
    // Set by hand, so that the check for null below proves it was cleared.
    from->SetLastAnchor(target);

    text.SetView(to.get());
    EXPECT_EQ(text.GetView(), to.get());
    for (const TCharData& record : text.GetCharData()) {
        // Plain characters have neither an element nor an anchor, hence the tests for null.
        if (record.element)
            EXPECT_EQ(record.element->GetView(), to.get());
        if (record.anchor)
            EXPECT_EQ(record.anchor->GetView(), to.get());
    }
    EXPECT_TRUE(TargetNames(*from).empty());
    EXPECT_EQ(TargetNames(*to), std::vector<std::string>{ "top" });
    EXPECT_EQ(from->GetLastAnchor(), nullptr) << "the old page holds no pointer to the target";
    EXPECT_EQ(from->GetCounterCount(), 0);
    EXPECT_EQ(to->GetCounterCount(), 1);

    // And back, as a cancelled move does.
    text.SetView(from.get());
    // Comparing the whole list also shows that the name was not registered twice on the way back.
    EXPECT_EQ(TargetNames(*from), std::vector<std::string>{ "top" });
    EXPECT_TRUE(TargetNames(*to).empty());
    EXPECT_EQ(from->GetCounterCount(), 1);
    EXPECT_EQ(to->GetCounterCount(), 0);
}

} // namespace
