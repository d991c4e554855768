/* Stands in for liblog.so: log lines go to the standard error the process started with (the game
   may later point its own standard error at the log). */
#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>

static FILE *out;

__attribute__((constructor)) static void keep_stderr(void) { out = fdopen(dup(2), "w"); }

int __android_log_write(int priority, const char *tag, const char *text) {
    int n = fprintf(out ? out : stderr, "log %d %s: %s\n", priority, tag ? tag : "", text ? text : "");
    fflush(out ? out : stderr);
    return n;
}

int __android_log_vprint(int priority, const char *tag, const char *format, va_list args) {
    char line[1024];
    vsnprintf(line, sizeof line, format, args);
    return __android_log_write(priority, tag, line);
}

int __android_log_print(int priority, const char *tag, const char *format, ...) {
    va_list args;
    va_start(args, format);
    int n = __android_log_vprint(priority, tag, format, args);
    va_end(args);
    return n;
}

void __android_log_assert(const char *condition, const char *tag, const char *format, ...) {
    fprintf(out ? out : stderr, "log assert %s: %s (%s)\n", tag ? tag : "", format ? format : "", condition ? condition : "");
    __builtin_trap();
}
