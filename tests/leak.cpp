// The game losing one allocation of 64 bytes at its start, so that a test can show the sanitizer
// build's leak check reporting a leak of the program.
#include <cstdlib>

namespace {

[[gnu::noinline]] void Lose()
{
    void* volatile lost = std::malloc(64);
    lost = nullptr;
}

[[maybe_unused]] const bool lost = (Lose(), true);

}  // namespace
