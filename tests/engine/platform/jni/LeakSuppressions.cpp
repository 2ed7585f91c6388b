// The Java VM lives until the process ends and is never destroyed (a process cannot start a
// second one), so what it allocated for itself is still held at exit. LeakSanitizer reads this
// list at exit; leaks of our own code, whose allocation stacks hold no VM frame, still count.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n"; }
