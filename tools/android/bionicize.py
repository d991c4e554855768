#!/usr/bin/env python3
"""Turns a copy of musl's headers into C-library headers with bionic's ABI values.

Usage: bionicize.py MUSL_INCLUDE RUST_LIBC_SRC ARCH OUT_DIR VALUES_TSV

Bionic and musl share the Linux kernel's ABI for most things, but differ in constants the C library
defines itself (sysconf names, locale categories, ...) and in a few entry points. Every integer
`#define NAME VALUE` whose name the Rust libc crate (Debian's librust-libc-dev) defines for Android
takes the crate's value, so each change names where it was checked. The edits the crate cannot
decide are made by hand below, each with the source it was checked against. Every value changed
is written to VALUES_TSV (file, name, musl value, bionic value, source).
"""
import os
import re
import shutil
import sys

CONST = re.compile(r'^pub const ([A-Z_][A-Z0-9_]*)\s*:\s*[:\w]+\s*=\s*(-?(?:0x[0-9a-fA-F_]+|0o[0-7_]+|0b[01_]+|[0-9_]+))\s*;', re.M)
DEFINE = re.compile(r'^(#define\s+([A-Za-z_][A-Za-z0-9_]*)\s+)(\(?-?(?:0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*\)?)(\s.*)?$')

# Bionic's LP64 attribute types are a long (crate: src/unix/linux_like/android/mod.rs, lines
# `pub type pthread_mutexattr_t = ::c_long;` and the condattr/rwlockattr ones); musl's are 4 bytes,
# so bionic's pthread_*attr_init would write past a musl-sized object.
ATTR_TYPES = {
    "pthread_mutexattr_t": "android/mod.rs: pub type pthread_mutexattr_t = ::c_long",
    "pthread_condattr_t": "android/mod.rs: pub type pthread_condattr_t = ::c_long",
    "pthread_rwlockattr_t": "android/mod.rs: pub type pthread_rwlockattr_t = ::c_long",
}


def c_int(text):
    t = text.strip("()").rstrip("uUlL")
    neg = t.startswith("-")
    t = t.lstrip("-")
    if t.lower().startswith("0x"):
        v = int(t, 16)
    elif len(t) > 1 and t.startswith("0"):
        v = int(t, 8)
    else:
        v = int(t)
    return -v if neg else v


def crate_values(src, arch):
    """NAME -> (value, file) from the crate's Android modules, the most specific file winning."""
    base = os.path.join(src, "unix", "linux_like")
    files = [os.path.join(base, "mod.rs"),
             os.path.join(base, "android", "mod.rs"),
             os.path.join(base, "android", "b64", "mod.rs"),
             os.path.join(base, "android", "b64", arch, "mod.rs")]
    values = {}
    for f in files:
        with open(f, encoding="utf-8") as fh:
            for m in CONST.finditer(fh.read()):
                values[m.group(1)] = (int(m.group(2).replace("_", ""), 0),
                                      os.path.relpath(f, os.path.dirname(src)))
    return values


def edit(path, old, new, name, source, changes, rel):
    """Replaces OLD by NEW in a header, recording NAME's change and the SOURCE it was checked against."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        sys.exit("Failed to patch '%s': '%s' not found." % (path, old))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new))
    flat = lambda t: " ".join(t.split())[:70]
    changes.append((rel, name, flat(old), flat(new), source))


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    musl, crate, arch, out, tsv = sys.argv[1:]
    if os.path.exists(out):
        shutil.rmtree(out)
    shutil.copytree(musl, out)
    values = crate_values(crate, arch)
    changes = []

    for dirpath, _, names in os.walk(out):
        for name in names:
            if not name.endswith(".h"):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, out)
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
            changed = False
            for i, line in enumerate(lines):
                m = DEFINE.match(line)
                if not m or m.group(2) not in values:
                    continue
                old = c_int(m.group(3))
                new, source = values[m.group(2)]
                if old == new:
                    continue
                lines[i] = "%s%d /* bionic: %s */" % (m.group(1), new, source)
                changes.append((rel, m.group(2), str(old), str(new), source))
                changed = True
            for t, why in ATTR_TYPES.items():
                pat = re.compile(r'^typedef struct \{ [^}]* \} %s;$' % t)
                for i, line in enumerate(lines):
                    if pat.match(line):
                        lines[i] = "typedef long %s; /* bionic: %s */" % (t, why)
                        changes.append((rel, t, "4-byte struct", "long", why))
                        changed = True
            if changed:
                with open(path, "w", encoding="utf-8") as f:
                    f.write("\n".join(lines))

    # errno: bionic exports __errno(), not __errno_location() (crate android/mod.rs:
    # `fn __errno() -> *mut ::c_int`).
    edit(os.path.join(out, "errno.h"), "int *__errno_location(void);\n#define errno (*__errno_location())",
         "int *__errno(void);\n#define errno (*__errno())", "errno",
         "libc crate android/mod.rs: fn __errno; bionic-symbols.tsv: __errno", changes, "errno.h")
    # assert: bionic's failure hook is __assert2(file, line, function, expression), in the
    # C library's symbol table (bionic-symbols.tsv: __assert2, libc.so, from API 9).
    edit(os.path.join(out, "assert.h"),
         "_Noreturn void __assert_fail (const char *, const char *, int, const char *);",
         "_Noreturn void __assert2(const char *, int, const char *, const char *);",
         "__assert2", "bionic-symbols.tsv: __assert2", changes, "assert.h")
    edit(os.path.join(out, "assert.h"),
         "#define assert(x) ((void)((x) || (__assert_fail(#x, __FILE__, __LINE__, __func__),0)))",
         "#define assert(x) ((void)((x) || (__assert2(__FILE__, __LINE__, __func__, #x),0)))",
         "assert", "bionic-symbols.tsv: __assert2", changes, "assert.h")
    # fpclassify: musl's macros call __fpclassify* and compare the result with musl's FP_*
    # values, but bionic's __fpclassify* (bionic-symbols.tsv, API 21) answer in bionic's values.
    # The compiler's builtins classify instead, with no library call; the FP_* values then meet
    # only the builtin they are passed to. They are set to bionic's bit values (1, 2, 4, 8, 16),
    # which no source here states: hand-set, and harmless if wrong.
    math = os.path.join(out, "math.h")
    for name, old, new in (("FP_NAN", "0", "2"), ("FP_INFINITE", "1", "1"), ("FP_ZERO", "2", "16"),
                           ("FP_SUBNORMAL", "3", "8"), ("FP_NORMAL", "4", "4")):
        pad = " " * (13 - len(name))
        edit(math, "#define %s%s%s\n" % (name, pad, old),
             "#define %s%s%s /* bit values, as bionic's; only the builtins see them */\n" % (name, pad, new),
             name, "hand-set; self-consistent with the builtins", changes, "math.h")
    builtins = ""
    for name, builtin in (("fpclassify", "__builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, "
                                         "FP_SUBNORMAL, FP_ZERO, x)"),
                          ("isinf", "__builtin_isinf(x)"), ("isnan", "__builtin_isnan(x)"),
                          ("isnormal", "__builtin_isnormal(x)"), ("isfinite", "__builtin_isfinite(x)"),
                          ("signbit", "__builtin_signbit(x)")):
        edit(math, "#define %s(x) " % name, "#define __musl_%s(x) " % name, name,
             "bionic's __fpclassify* answer in its own FP_* values; the builtin instead", changes, "math.h")
        builtins += "#define %s(x) %s\n" % (name, builtin)
    edit(math, "int __fpclassify(double);\n", builtins + "int __fpclassify(double);\n",
         "fpclassify isinf isnan isnormal isfinite signbit", "the compiler's builtins", changes,
         "math.h")
    # LC_ALL_MASK: bionic ORs the twelve category masks (crate android/mod.rs `LC_ALL_MASK`).
    edit(os.path.join(out, "locale.h"), "#define LC_ALL_MASK      0x7fffffff",
         "#define LC_ALL_MASK 0x1fbf /* bionic: android/mod.rs LC_ALL_MASK */",
         "LC_ALL_MASK", "libc crate android/mod.rs: LC_ALL_MASK, the OR of the twelve category masks",
         changes, "locale.h")
    # Bionic's own markers: libc++ picks its Android code paths from __BIONIC__.
    with open(os.path.join(out, "sys", "cdefs.h"), "w") as f:
        f.write("#ifndef _SYS_CDEFS_H\n#define _SYS_CDEFS_H\n#define __BIONIC__ 1\n"
                "#ifdef __cplusplus\n#define __BEGIN_DECLS extern \"C\" {\n#define __END_DECLS }\n"
                "#else\n#define __BEGIN_DECLS\n#define __END_DECLS\n#endif\n"
                "/* The platform headers' API-level annotations: a call below its level is a\n"
                "   compiler diagnostic, as with the NDK. */\n"
                "#define __INTRODUCED_IN(api) __attribute__((__availability__(android, introduced = api)))\n"
                "#define __DEPRECATED_IN(api) __attribute__((__availability__(android, deprecated = api)))\n"
                "#define __REMOVED_IN(api) __attribute__((__availability__(android, obsoleted = api)))\n"
                "/* 64-bit ABIs only: off_t is already 64 bits, nothing is renamed. */\n"
                "#define __RENAME_IF_FILE_OFFSET64(func)\n"
                "#include <android/api-level.h>\n#endif\n")
    edit(os.path.join(out, "features.h"), "#define _FEATURES_H\n",
         "#define _FEATURES_H\n#include <sys/cdefs.h>\n", "__BIONIC__",
         "sys/cdefs.h of ours: __BIONIC__, __INTRODUCED_IN, __RENAME_IF_FILE_OFFSET64", changes,
         "features.h")
    # xlocale.h: bionic's home of locale_t.
    with open(os.path.join(out, "xlocale.h"), "w") as f:
        # The locale-taking conversions bionic has from API 21 (bionic-symbols.tsv) that musl
        # does not declare.
        f.write("#ifndef _XLOCALE_H_\n#define _XLOCALE_H_\n#include <locale.h>\n"
                "#ifdef __cplusplus\nextern \"C\" {\n#endif\n"
                "long long strtoll_l(const char *, char **, int, locale_t);\n"
                "unsigned long long strtoull_l(const char *, char **, int, locale_t);\n"
                "#ifdef __cplusplus\n}\n#endif\n#endif\n")

    with open(tsv, "w", encoding="utf-8") as f:
        f.write("file\tname\tmusl\tbionic\tsource\n")
        for row in changes:
            f.write("\t".join(row) + "\n")
    print("%d values set to bionic's" % len(changes))


if __name__ == "__main__":
    main()
