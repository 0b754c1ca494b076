// Speed of what a move costs: redraws of the board picture, moves with their redraws, the repaint
// of the shown board, a frame of turning discs, the legality scan, against one bare fill of the
// picture with Qt's painter.
#include "platform/testing.h"
#include "ui/Unit1.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using Rows = std::array<const char*, 8>;

void SetBoard(const Rows& rows)
{
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            Board[x][y] = rows[y][x] == 'W' ? White : rows[y][x] == 'B' ? Black : 0;
}

const Rows midGame{
    "..B.....",
    "..BWW...",
    "BBBWWW..",
    ".BWWBW..",
    "..WBBBB.",
    "..WWB...",
    "...W....",
    "........",
};
const Rows full{
    "WBWBWBWB",
    "BWBWBWBW",
    "WBWBWBWB",
    "BWBWBWBW",
    "WBWBWBWB",
    "BWBWBWBW",
    "WBWBWBWB",
    "BWBWBWBW",
};
// White placed on (2,2), the computer's first legal square, flips in all eight directions.
const Rows eightDirections{
    "W.W.W...",
    ".BBB....",
    "WB.BW...",
    ".BBB....",
    "W.W.W...",
    "........",
    "........",
    "........",
};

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

void BM_DrawBoard(benchmark::State& state, const Rows* rows)
{
    TForm1 form;
    if (rows)
        SetBoard(*rows);
    else
        Board.SetUp();
    for (auto _ : state)
        form.DrawBoard();
}
BENCHMARK_CAPTURE(BM_DrawBoard, start, nullptr);
BENCHMARK_CAPTURE(BM_DrawBoard, mid_game, &midGame);
BENCHMARK_CAPTURE(BM_DrawBoard, full, &full);

void BM_UserMove(benchmark::State& state)
{
    TForm1 form;
    for (auto _ : state) {
        Board.SetUp();
        form.UserColor = White;
        form.PCColor = Black;
        form.Turn = 2;
        form.Image1MouseDown(form.Image1.get(), mbLeft, 0, 3 * 237 / 8 + 10, 5 * 237 / 8 + 10);  // (3,5): 2 redraws
        form.PCTimer->SetEnabled(false);
    }
}
BENCHMARK(BM_UserMove);

void BM_ComputerMoveEightDirections(benchmark::State& state)
{
    TForm1 form;
    for (auto _ : state) {
        SetBoard(eightDirections);
        form.UserColor = Black;
        form.PCColor = White;
        form.Turn = 1;
        form.PCMove();  // 10 redraws
    }
}
BENCHMARK(BM_ComputerMoveEightDirections);

// The shown board painted again as it was, as for a cursor move or an expose; and painted after the
// picture changed, drawn afresh at the square's size, as every move reaches the screen.
void BM_Repaint(benchmark::State& state, bool pictureChanged)
{
    TForm1 form;
    SetBoard(full);
    form.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    ShowForm(form);
    for (auto _ : state) {
        if (pictureChanged) {
            state.PauseTiming();
            form.DrawBoard();
            state.ResumeTiming();
        }
        RepaintNow(*form.Image1);
    }
}
BENCHMARK_CAPTURE(BM_Repaint, unchanged, false)->Args({237, 321})->Args({1000, 950});
BENCHMARK_CAPTURE(BM_Repaint, after_a_change, true)->Args({237, 321})->Args({1000, 950});

// One frame of the discs that the computer's move turns in all eight directions, every one of them
// turning, drawn and painted: only their squares are drawn again, over the shown board. The frames go back and forth
// between two moments at which all eight lines are on their way.
void BM_AnimationFrame(benchmark::State& state)
{
    TForm1 form;
    form.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    ShowForm(form);
    HeldClock clock;
    SetBoard(eightDirections);
    form.UserColor = Black;
    form.PCColor = White;
    form.Turn = 1;
    form.PCTimer->SetEnabled(true);
    FireTimer(*form.PCTimer);
    RepaintNow(*form.Image1);
    clock.Advance(110);
    int step = 16;
    for (auto _ : state) {
        clock.Advance(step);
        PaintPending(*form.Image1);
        step = -step;
    }
    if (!form.Marks->DiscsTurning())
        state.SkipWithError("the animation ended");
}
BENCHMARK(BM_AnimationFrame)->Args({237, 321})->Args({1000, 950});

// From the event of the computer's move turning eight lines to the screen settled, on the real clock.
void BM_MoveToSettledScreen(benchmark::State& state)
{
    TForm1 form;
    ShowForm(form);
    for (auto _ : state) {
        SetBoard(eightDirections);
        form.UserColor = Black;
        form.PCColor = White;
        form.Turn = 1;
        form.PCTimer->SetEnabled(true);
        FireTimer(*form.PCTimer);
        while (form.Marks->DiscsTurning())
            ProcessMessagesFor(1);
    }
}
BENCHMARK(BM_MoveToSettledScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_UserCannotMove(benchmark::State& state)
{
    TForm1 form;
    SetBoard(midGame);
    for (auto _ : state)
        benchmark::DoNotOptimize(form.UserCannotMove());
}
BENCHMARK(BM_UserCannotMove);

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
