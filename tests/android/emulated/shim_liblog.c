/* Stands in for liblog.so: log lines go to standard error. */
#include <stdarg.h>
#include <stdio.h>

int __android_log_write(int priority, const char *tag, const char *text) {
    return fprintf(stderr, "log %d %s: %s\n", priority, tag ? tag : "", text ? text : "");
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
    fprintf(stderr, "log assert %s: %s (%s)\n", tag ? tag : "", format ? format : "", condition ? condition : "");
    __builtin_trap();
}
