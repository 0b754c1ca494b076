// Speed of the hot paths: one redraw of the board picture, the legality scan, and a computer move.
#include "ui/Unit1.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_DrawBoard(benchmark::State& state)
{
    TForm1 form;
    for (auto _ : state)
        form.DrawBoard();
}
BENCHMARK(BM_DrawBoard);

void BM_UserCannotMove(benchmark::State& state)
{
    TForm1 form;
    for (auto _ : state)
        benchmark::DoNotOptimize(form.UserCannotMove());
}
BENCHMARK(BM_UserCannotMove);

void BM_ComputerOpening(benchmark::State& state)
{
    TForm1 form;
    for (auto _ : state) {
        Board.SetUp();
        form.Turn = 1;
        form.PCMove();
    }
}
BENCHMARK(BM_ComputerOpening);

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
