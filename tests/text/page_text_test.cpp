// A whole page file with real text blocks under the page root.
#include "model/storage_object_main.h"
#include "tests/support/test_page.h"
#include "tests/text/text_fixture.h"

namespace {

// Builds a page from a root and two text blocks, writes it to a string stream and compares the
// complete HTML with a literal. The view owns the root and hands it out through GetRoot; the root
// in turn takes over each block passed to AddChild. Every colour in the expected BODY tag comes
// from the AppData values set before writing.
class TPageWithText : public TTestView {
public:
    TPageWithText() : main(std::make_unique<TStorageObjectMain>(this)) { }
    TSOLayout* GetRoot() override { return main.get(); }

    std::unique_ptr<TStorageObjectMain> main;
};

using PageText = TextTest;

TEST_F(PageText, BlocksAreWrittenInPageOrderInsideTheBody)
{
    AppData.SetColor(AppKey::BackgroundColor, TColor(0xFF, 0xFF, 0xFF));
    AppData.SetColor(AppKey::TextColor, TColor(0x00, 0x00, 0x00));
    AppData.SetColor(AppKey::LinkColor, TColor(0x00, 0x00, 0xFF));
    // No colour is set for ALINK; the expected tag shows this same 800080 there.
    AppData.SetColor(AppKey::VisitedLinkColor, TColor(0x80, 0x00, 0x80));
    TPageWithText view;
    TStorageObjectMain& root = *view.main;
    root.GetTitle() = "Jo's page";
    // The raw pointer is used only to fill the block; AddChild then gives the root ownership.
    auto* para = new TStorageObjectText(&root, &view, TextKind::Paragraph);
    Append(*para, "Hello <you>");
    root.AddChild(std::unique_ptr<TStorageObject>(para));
    auto* heading = new TStorageObjectText(&root, &view, TextKind::Heading1);
    Append(*heading, "Top");
    heading->SetCentered(1);
    root.AddChild(std::unique_ptr<TStorageObject>(heading));

    std::ostringstream os;
    int column = 0;
    EXPECT_EQ(root.WriteHtml(os, "/site/", column), 0);
    EXPECT_EQ(os.str(), "<HTML>\n\n<HEAD>\n\n<TITLE>\nJo's page\n</TITLE>\n"
                        "\n<META NAME = \"GENERATOR\" CONTENT = \"Zoredadadozu Curvanta\">\n</HEAD>\n\n"
                        "<BODY BGCOLOR = \"#FFFFFF\" TEXT = \"#000000\" LINK = \"#0000FF\" VLink = \"#800080\""
                        " ALINK = \"#800080\">\n\n"
                        "<P>Hello &lt;you&gt;\n</P>\n"
                        "<CENTER><H1>Top\n</H1>\n</CENTER>"
                        "\n</BODY>\n\n</HTML>\n");
}

} // namespace
