/* A library built for glibc on the build machine: the APK checks must turn it away. */
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

int planted_entry(const char *name) {
    char buffer[64];
    /* glibc-only entry points: __ctype_b_loc behind isalpha, __errno_location behind errno. */
    if (!isalpha((unsigned char)name[0]))
        return -errno;
    snprintf(buffer, sizeof buffer, "planted %s", name);
    return (int)strlen(buffer);
}
