// In the sanitizer build alone: the leak check on every end. Qt's Wayland plugin ends the process
// with _exit when the compositor goes away, which skips the exit handlers that the check runs
// from; and a library unloaded before the check, as Mesa's drivers are, leaves what it lost
// unnamed, so that no suppression can name it.
#include <sanitizer/lsan_interface.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {

[[noreturn]] void _exit(int status)
{
    __lsan_do_leak_check();
    syscall(SYS_exit_group, status);
    __builtin_unreachable();
}

int dlclose(void*) { return 0; }

}  // extern "C"
