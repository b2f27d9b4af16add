// Typing into a long page: one keystroke re-breaks the lines around the caret, where a full layout
// breaks every line of the page. The page holds 2,000 paragraphs of about five lines each.
// Run with FONTCONFIG_FILE set to the build folder's test-fonts.conf for the tests' faces.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/storage_object_main.h"
#include "platform/virtual_keys.h"
#include "settings/app_data.h"
#include "tests/support/test_page.h"
#include "text/font_builder.h"
#include "text/storage_object_text.h"

namespace {

constexpr int Paragraphs = 2000;
constexpr int Left = 10;
constexpr int Right = 610;

class PageView : public TTestView {
public:
    PageView() : TTestView(nullptr, 640, 480), page(this) { }
    TSOLayout* GetRoot() override { return &page; }
    TStorageObjectMain page;
};

// A page of paragraphs, each of 60 words, every seventh word bold, laid out once.
std::unique_ptr<PageView> MakePage()
{
    AppData.SetInt(AppKey::FontCacheSize, 12);
    FontBuilder.Init("Times New Roman", "Courier New", -16);
    auto view = std::make_unique<PageView>();
    const char* words[] = { "Experience ", "managing ", "a ", "team ", "of ", "twelve ", "engineers ", "across ",
                            "three ", "sites; " };
    for (int p = 0; p < Paragraphs; ++p) {
        auto text = std::make_unique<TStorageObjectText>(&view->page, view.get(), TextKind::Paragraph);
        for (int w = 0; w < 60; ++w) {
            const uint32_t flags = w % 7 == 3 ? CharStyle::Bold : 0;
            text->AppendChars(words[(p + w) % 10], TCharData(nullptr, nullptr, 0, 0, flags));
        }
        view->page.AddChild(std::move(text));
    }
    view->page.Format(Left, Right);
    return view;
}

// One keystroke in the middle of the middle paragraph: the letter goes in at the caret and the
// block re-breaks; then Backspace takes it out again, so the page stays the same.
void BM_KeystrokeReBreak(benchmark::State& state)
{
    std::unique_ptr<PageView> view = MakePage();
    auto* text = static_cast<TStorageObjectText*>(view->page.GetChildren()[Paragraphs / 2].get());
    const int at = int(text->GetString().size()) / 2;
    text->SetCaretPos(at, true);
    for (auto _ : state) {
        text->InsertChars(at, "e", text->GetCharData()[size_t(at)]);
        text->RewrapAfterEdit(1);
        text->SetCaretPos(at + 1, true);
        text->EraseChars(at, at + 1);
        text->RewrapAfterEdit(-1);
        text->SetCaretPos(at, true);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2);
    state.counters["relayouts"] = double(view->dirty);
}
BENCHMARK(BM_KeystrokeReBreak)->Unit(benchmark::kMicrosecond);

// The same keystroke as the editor receives it: typed at the caret, then taken out with Backspace,
// with the records, caret, dirty flag and caret placement that editing adds to the re-break.
void BM_KeystrokeTyped(benchmark::State& state)
{
    std::unique_ptr<PageView> view = MakePage();
    auto* text = static_cast<TStorageObjectText*>(view->page.GetChildren()[Paragraphs / 2].get());
    text->Select();
    for (int i = int(text->GetString().size()) / 2; i > 0; --i)
        text->EvKeyDown(VK_RIGHT, 0);
    for (auto _ : state) {
        text->EvChar('e', 0);
        text->EvKeyDown(VK_BACK, 0);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2);
}
BENCHMARK(BM_KeystrokeTyped)->Unit(benchmark::kMicrosecond);

// The full layout of the same page.
void BM_FullLayout(benchmark::State& state)
{
    std::unique_ptr<PageView> view = MakePage();
    for (auto _ : state)
        view->page.Format(Left, Right);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_FullLayout)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
