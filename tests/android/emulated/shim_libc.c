/* Stands in for bionic's libc.so inside an arm64 glibc process under qemu-aarch64: glibc
   provides nearly everything under the same names; this adds bionic's own entry points and the
   one whose meaning differs (strerror_r, POSIX in bionic, GNU in glibc). Preloaded, so its
   definitions win over glibc's. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int *__errno(void) { return __errno_location(); }

void __assert2(const char *file, int line, const char *function, const char *expression) {
    fprintf(stderr, "%s:%d: %s: assertion \"%s\" failed\n", file, line, function, expression);
    abort();
}

void android_set_abort_message(const char *message) { fprintf(stderr, "abort message: %s\n", message); }

int __xpg_strerror_r(int, char *, size_t);

int strerror_r(int error, char *buffer, size_t size) { return __xpg_strerror_r(error, buffer, size); }
