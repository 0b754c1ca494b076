// The game losing one allocation of 64 bytes at its start, so that a test can show the sanitizer
// build's leak check reporting a leak of the program.
#include <cstdlib>

namespace {

void* volatile held = nullptr;

[[gnu::noinline]] bool Lose()
{
    held = std::malloc(64);
    held = nullptr;
    return true;
}

[[maybe_unused]] const bool lost = Lose();

}  // namespace
