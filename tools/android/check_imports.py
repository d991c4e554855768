#!/usr/bin/env python3
"""Checks that every symbol an Android library imports exists for apps at its minSdk.

Usage: check_imports.py SYMBOLS.tsv ARCH API SYSROOT_LIBDIR LIB.so...

ARCH is arm64 or x86_64. A C-library symbol (libc.so, libm.so, libdl.so) must be exported on ARCH
from API level API or earlier according to the table; any other import must be exported by one of
the platform's stub libraries in SYSROOT_LIBDIR. A few C-library functions pass structures whose
layout our headers do not set to bionic's (signal sets, jump buffers, addrinfo, fpos_t, langinfo
items, termios); importing one of them fails too. Prints one line per fault; exits 1 on any.
"""
import os
import subprocess
import sys

# Functions whose argument layouts the sysroot's C headers leave at musl's: calling them would
# pass the wrong structure to bionic.
UNPATCHED_ABI = {
    "sigaction", "sigprocmask", "pthread_sigmask", "sigemptyset", "sigfillset", "sigaddset",
    "sigdelset", "sigismember", "sigsuspend", "sigwait", "sigpending", "sigtimedwait",
    "sigwaitinfo", "setjmp", "longjmp", "_setjmp", "_longjmp", "sigsetjmp", "siglongjmp",
    "getaddrinfo", "freeaddrinfo", "fgetpos", "fsetpos", "nl_langinfo", "nl_langinfo_l",
    "tcgetattr", "tcsetattr", "cfgetispeed", "cfgetospeed", "cfsetispeed", "cfsetospeed",
    "posix_spawn", "posix_spawnp", "epoll_pwait", "ppoll", "pselect",
}


def dynsyms(path):
    """(defined, undefined) dynamic symbol names of an ELF file."""
    out = subprocess.run(["readelf", "--dyn-syms", "-W", path], capture_output=True, text=True,
                         check=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        f = line.split()
        if len(f) < 8 or not f[0].rstrip(":").isdigit():
            continue
        name = f[7].split("@")[0]
        if not name or f[4] == "LOCAL":
            continue
        (undefined if f[6] == "UND" else defined).add((name, f[4] == "WEAK"))
    return {n for n, _ in defined}, undefined


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    table, arch, api, libdir = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    levels = {}
    with open(table, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        col = header.index(arch)
        for line in f:
            row = line.rstrip("\n").split("\t")
            levels[row[0]] = (row[1], row[col])
    others = {}
    for name in sorted(os.listdir(libdir)):
        if name.endswith(".so") and name not in ("libc.so", "libm.so", "libdl.so"):
            for sym in dynsyms(os.path.join(libdir, name))[0]:
                others.setdefault(sym, name)
    faults = 0
    for lib in sys.argv[5:]:
        _, undefined = dynsyms(lib)
        for sym, weak in sorted(undefined):
            if sym in levels:
                where, lv = levels[sym]
                if lv == "-":
                    print("%s: '%s' is not exported to apps by %s on %s." % (lib, sym, where, arch))
                    faults += 1
                elif int(lv) > api:
                    print("%s: '%s' arrives in %s at API %s on %s, above minSdk %d."
                          % (lib, sym, where, lv, arch, api))
                    faults += 1
                elif sym in UNPATCHED_ABI:
                    print("%s: '%s' takes a structure our C headers do not lay out as bionic does."
                          % (lib, sym))
                    faults += 1
            elif sym not in others and not weak:
                print("%s: '%s' is exported by none of the platform's libraries." % (lib, sym))
                faults += 1
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
