// An image as the text holds it: an embedded character written by the text's writers, published
// beside the page being saved, and deleted with the text.
#include "model/my_image.h"
#include "model/storage_object_image.h"
#include "model/storage_object_main.h"
#include "platform/path.h"
#include "tests/outside/picture_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_page.h"
#include "tests/text/text_fixture.h"

namespace {

using EmbeddedImage = TextTest;

TEST_F(EmbeddedImage, IsWrittenInItsParagraphWithTheLinkToItsCopyBesideThePage)
{
    TempDir dir;
    CMyImage::Shutdown();
    CMyImage::Startup(dir.File("program/vexu.ini"));
    const std::string picture = dir.Write("My Pictures/Logo.png", EncodeWithPixbuf(SixColours(), "png"));
    MakeFolders(dir.File("site"));
    TTestView view;
    TStorageObjectMain root(&view);
    auto* para = new TStorageObjectText(&root, &view, TextKind::Paragraph);
    root.AddChild(std::unique_ptr<TStorageObject>(para));
    Append(*para, "See ");
    auto* image = new TStorageObjectImage(para, &view);
    image->GetURL().Parse(picture);
    image->GetAltText() = "Our \"logo\"";
    Embed(*para, image);
    Append(*para, " here");

    int column = 0;
    EXPECT_EQ(Html(*para, column, dir.File("site/")),
              "<P>See <IMG SRC = \"Logo.png\" ALT = \"Our &quot;logo&quot;\"> here\n</P>\n");
    EXPECT_EQ(image->GetPath(), dir.File("site/Logo.png"));
    EXPECT_EQ(ReadAll(dir.File("site/Logo.png")), ReadAll(picture));

    std::ostringstream text;
    column = 0;
    para->WriteText(text, column);
    EXPECT_EQ(text.str(), "See Our \"logo\"\n here\n");

    // The text owns its image: a counter in it is counted off when the text goes.
    image->SetImageKind(ikCounter);
    view.AddCounter();
    root.GetChildren().clear();
    EXPECT_EQ(view.GetCounterCount(), 0);
}

} // namespace
