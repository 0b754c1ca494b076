// Speed of what a move costs: redraws of the board picture, moves with their redraws and views,
// the repaints of the shown board and the pixels they paint at screen sizes up to 7680 x 4320, a
// frame of turning discs, the legality scan, against one bare fill of the picture with Qt's painter;
// and what the window costs while idle, with a pad and without.
#include "tests/support/testing.h"
#include "tests/board_rows.h"
#include "ui/Unit1.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void BM_BareFill(benchmark::State& state)
{
    const int side = int(state.range(0));
    QImage image(side, side, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(0, 0, side, side, QColor(0, 128, 0));
    }
}
BENCHMARK(BM_BareFill)->Arg(640)->Arg(237)->Arg(884);

void BM_DrawBoard(benchmark::State& state, const BoardRows* rows)
{
    TForm1 form;
    if (rows)
        Board = BoardFrom(*rows);
    else
        Board.SetUp();
    for (auto _ : state)
        form.DrawBoard();
}
BENCHMARK_CAPTURE(BM_DrawBoard, start, nullptr);
BENCHMARK_CAPTURE(BM_DrawBoard, mid_game, &MidGameRows);
BENCHMARK_CAPTURE(BM_DrawBoard, full, &FullRows);

// A tap that places a disc, as the program takes it: the rules, the redraws and the views that
// follow the move (the marks, and the 64 squares' names).
void BM_UserMove(benchmark::State& state)
{
    TForm1 form;
    TBoard start;
    start.SetUp();
    for (auto _ : state) {
        state.PauseTiming();
        form.SetPosition(start, White, 2);
        state.ResumeTiming();
        PressMouse(*form.Image1, 3 * 237 / 8 + 10, 5 * 237 / 8 + 10);  // (3,5): 2 redraws
        form.PCTimer->SetEnabled(false);
    }
}
BENCHMARK(BM_UserMove);

void BM_ComputerMoveEightDirections(benchmark::State& state)
{
    TForm1 form;
    for (auto _ : state) {
        state.PauseTiming();
        Board = BoardFrom(EightDirectionsRows);
        form.SetPosition(Board, Black, 1);
        form.PCTimer->SetEnabled(true);
        state.ResumeTiming();
        FireTimer(*form.PCTimer);  // 10 redraws
    }
}
BENCHMARK(BM_ComputerMoveEightDirections);

// The window filling a screen of these sizes, as on a desktop or a handheld: 640 x 640 is the
// picture's own size.
void ScreenSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const auto& [width, height] : {std::pair{640, 640}, {1000, 950}, {1920, 1080}, {3840, 2160}, {7680, 4320}})
        benchmark->Args({width, height});
}

// The shown board painted again whole, as for an expose.
void BM_Repaint(benchmark::State& state)
{
    TForm1 form;
    Board = BoardFrom(FullRows);
    form.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    ShowForm(form);
    for (auto _ : state)
        RepaintNow(*form.Image1);
}
BENCHMARK(BM_Repaint)->Apply(ScreenSizes);

// The user's first move of a match and the repaint it asks for: the squares it changed, with the
// spot and the turning disc. Counts the device pixels that the repaint paints, what the window
// sends the display, against the whole board's.
void BM_MoveAndRepaint(benchmark::State& state)
{
    TForm1 form;
    form.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    ShowForm(form);
    TBoard start;
    start.SetUp();
    const int side = std::min(form.Image1->Width(), form.Image1->Height());
    long long pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClickButton(*form.B_Start);
        form.SetPosition(start, White, 2);
        form.DrawBoard();
        PaintPending(*form.Image1);
        state.ResumeTiming();
        PressMouse(*form.Image1, 3 * side / 8 + side / 16, 5 * side / 8 + side / 16);
        pixels = PaintPendingPixels(*form.Image1);
        form.PCTimer->SetEnabled(false);
    }
    state.counters["pixels"] = double(pixels);
    state.counters["of_the_board"] = double(pixels) / (double(side) * side);
}
BENCHMARK(BM_MoveAndRepaint)->Apply(ScreenSizes);

// Whole matches, the user taking the first legal square as one reads and the computer answering:
// the device pixels each move's repaint paints, its turning frames left out, as a share of the
// board's; the median and the largest move.
void BM_MatchRepaintShare(benchmark::State& state)
{
    std::vector<double> shares;
    for (auto _ : state) {
        TForm1 form;
        form.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
        ShowForm(form);
        const int side = std::min(form.Image1->Width(), form.Image1->Height());
        const double board = double(side) * side;
        for (int match = 0; match < 4; ++match) {
            ClickButton(*form.B_Start);
            PaintPending(*form.Image1);
            while (form.Turn != 0) {
                if (form.Turn == 1) {
                    FireTimer(*form.PCTimer);
                } else if (const auto legal = form.Record.Followed().LegalSquares(); !legal.empty()) {
                    const auto [x, y] = legal.front();
                    PressMouse(*form.Image1, x * side / 8 + side / 16, y * side / 8 + side / 16);
                } else {
                    ClickButton(*form.B_Pass);
                }
                shares.push_back(double(PaintPendingPixels(*form.Image1)) / board);
            }
        }
    }
    std::ranges::sort(shares);
    state.counters["median_share"] = shares[shares.size() / 2];
    state.counters["largest_share"] = shares.back();
}
BENCHMARK(BM_MatchRepaintShare)->Args({3840, 2160})->Args({7680, 4320})->Iterations(1);

// One frame of the discs that the computer's move turns in all eight directions, every one of them
// turning, drawn and painted: only their squares are drawn again, over the shown board.
void BM_AnimationFrame(benchmark::State& state)
{
    TForm1 form;
    form.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    ShowForm(form);
    HeldClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        Board = BoardFrom(EightDirectionsRows);
        form.SetPosition(Board, Black, 1);
        form.PCTimer->SetEnabled(true);
        FireTimer(*form.PCTimer);
        PaintPending(*form.Image1);
        clock.Advance(96);
        PaintPending(*form.Image1);
        state.ResumeTiming();
        clock.Advance(16);
        PaintPending(*form.Image1);
    }
    if (!form.Marks->DiscsTurning())
        state.SkipWithError("the animation ended");
}
BENCHMARK(BM_AnimationFrame)->Args({237, 321})->Args({1000, 950})->Args({7680, 4320});

// From the event of the computer's move turning eight lines to the screen settled, on the real
// clock; counts the turning's frames that were painted.
void BM_MoveToSettledScreen(benchmark::State& state)
{
    TForm1 form;
    form.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    ShowForm(form);
    int frames = 0;
    const TNotifyEvent frame = form.Image1->OnFrame;
    form.Image1->OnFrame = [&](TObject* sender) {
        ++frames;
        frame(sender);
    };
    int moves = 0;
    for (auto _ : state) {
        Board = BoardFrom(EightDirectionsRows);
        form.SetPosition(Board, Black, 1);
        form.PCTimer->SetEnabled(true);
        FireTimer(*form.PCTimer);
        ++moves;
        while (form.Marks->DiscsTurning())
            ProcessMessagesFor(1);
    }
    state.counters["frames"] = double(frames) / moves;
}
BENCHMARK(BM_MoveToSettledScreen)->Args({1000, 950})->Args({7680, 4320})->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_UserCannotMove(benchmark::State& state)
{
    TForm1 form;
    Board = BoardFrom(MidGameRows);
    for (auto _ : state)
        benchmark::DoNotOptimize(form.UserCannotMove());
}
BENCHMARK(BM_UserCannotMove);

// The share of a core the shown window takes over 10 s on the user's turn with no input, with no
// pad and with SDL's virtual pad plugged in and untouched: what reading a pad costs while idle.
void BM_IdleCpu(benchmark::State& state)
{
    TForm1 form;
    ShowForm(form);
    std::unique_ptr<VirtualPad> pad;
    if (state.range(0))
        pad = std::make_unique<VirtualPad>();
    ProcessMessagesFor(100);
    double share = 0;
    for (auto _ : state) {
        auto used = [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        };
        const double before = used();
        QEventLoop idle;
        QTimer::singleShot(10000, &idle, &QEventLoop::quit);
        idle.exec();
        share = (used() - before) / 10;
    }
    state.counters["core_share"] = share;
}
BENCHMARK(BM_IdleCpu)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application;
    application.Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
