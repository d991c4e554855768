#!/usr/bin/env python3
"""Checks an APK without a device: signature, badging, dex and every native library.

Usage: verify_apk.py APK [--jar ANDROID_JAR] [--sysroot SYSROOT] [--package NAME]
                     [--activity CLASS] [--abis A,B] [--min-sdk N] [--target-sdk N]
                     [--signer-sha256 DIGEST]

- apksigner verifies the v2 and v3 signatures (with --signer-sha256, made by that certificate);
- aapt's badging names the package, the launchable activity, the native code's ABIs, the SDK
  levels and a PNG launcher icon at every density, and the app is not debuggable;
- the dex defines classes of the package only, and every other class it refers to is in the
  platform's API (android.jar);
- each lib/<abi>/*.so: its machine matches the folder, its soname is its file name, NEEDED holds
  only the NDK's stable libraries, no glibc symbol versions, no text relocations, LOAD segments
  aligned to 16 KB, a non-executable stack, and it exports exactly the dex's native methods (as
  Java_* names) plus JNI_OnLoad/JNI_OnUnload, nothing else; with --sysroot, every import exists for
  apps at minSdk (tools/android/check_imports.py).
Prints one line per fault and exits 1 when there is any.
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STABLE = {"libc.so", "libm.so", "libdl.so", "liblog.so", "libandroid.so", "libEGL.so",
          "libGLESv1_CM.so", "libGLESv2.so", "libGLESv3.so", "libnativewindow.so",
          "libjnigraphics.so", "libz.so", "libOpenSLES.so", "libaaudio.so", "libvulkan.so",
          "libmediandk.so", "libcamera2ndk.so", "libOpenMAXAL.so", "libbinder_ndk.so",
          "libneuralnetworks.so", "libsync.so", "libstdc++.so"}
MACHINES = {"arm64-v8a": "AArch64", "x86_64": "Advanced Micro Devices X86-64",
            "armeabi-v7a": "ARM", "x86": "Intel 80386"}
ARCH_OF_ABI = {"arm64-v8a": ("arm64", "aarch64-linux-android"),
               "x86_64": ("x86_64", "x86_64-linux-android")}

faults = []


def fault(msg):
    faults.append(msg)
    print("FAIL: " + msg)


def run(*cmd):
    return subprocess.run(cmd, capture_output=True, text=True)


def uleb(data, pos):
    result, shift = 0, 0
    while True:
        b = data[pos]
        pos += 1
        result |= (b & 0x7F) << shift
        if b < 0x80:
            return result, pos
        shift += 7


class Dex:
    """The parts of a dex file the checks read: type names, defined classes, native methods."""

    def __init__(self, data):
        self.data = data
        (self.string_ids_size, self.string_ids_off, self.type_ids_size, self.type_ids_off,
         _, _, _, _, self.method_ids_size, self.method_ids_off, self.class_defs_size,
         self.class_defs_off) = struct.unpack_from("<12I", data, 56)

    def string(self, idx):
        off = struct.unpack_from("<I", self.data, self.string_ids_off + 4 * idx)[0]
        _, pos = uleb(self.data, off)
        end = self.data.index(b"\0", pos)
        return self.data[pos:end].decode("utf-8", "replace")

    def type(self, idx):
        return self.string(struct.unpack_from("<I", self.data, self.type_ids_off + 4 * idx)[0])

    def types(self):
        return [self.type(i) for i in range(self.type_ids_size)]

    def method(self, idx):
        cls, _, name = struct.unpack_from("<HHI", self.data, self.method_ids_off + 8 * idx)
        return self.type(cls), self.string(name)

    def classes(self):
        out = []
        for i in range(self.class_defs_size):
            f = struct.unpack_from("<8I", self.data, self.class_defs_off + 32 * i)
            out.append((self.type(f[0]), f[6]))
        return out


def native_method_names(dex):
    """The Java_* symbol of every native method the dex declares (short form)."""
    names = set()
    for _, data_off in dex.classes():
        if not data_off:
            continue
        pos = data_off
        counts = []
        for _ in range(4):
            n, pos = uleb(dex.data, pos)
            counts.append(n)
        for _ in range(counts[0] + counts[1]):
            _, pos = uleb(dex.data, pos)
            _, pos = uleb(dex.data, pos)
        for count in counts[2:]:
            idx = 0
            for _ in range(count):
                diff, pos = uleb(dex.data, pos)
                idx += diff
                flags, pos = uleb(dex.data, pos)
                _, pos = uleb(dex.data, pos)
                if flags & 0x100:
                    cls, name = dex.method(idx)
                    names.add("Java_" + jni_mangle(cls[1:-1]) + "_" + jni_mangle(name))
    return names


def jni_mangle(s):
    out = []
    for ch in s:
        if ch == "/":
            out.append("_")
        elif ch == "_":
            out.append("_1")
        elif ch == ";":
            out.append("_2")
        elif ch == "[":
            out.append("_3")
        elif ch.isalnum() and ord(ch) < 128:
            out.append(ch)
        else:
            out.append("_0%04x" % ord(ch))
    return "".join(out)


def check_signature(apk, signer):
    r = run("apksigner", "verify", "--verbose", "--print-certs", apk)
    text = r.stdout + r.stderr
    if r.returncode != 0:
        fault("apksigner does not verify the APK: %s" % text.strip().splitlines()[-1:])
    for scheme in ("v2", "v3"):
        if not re.search(r"Verified using %s scheme \(APK Signature Scheme %s\): true" % (scheme, scheme), text):
            fault("the APK is not signed with scheme %s" % scheme)
    if signer:
        digests = re.findall(r"^Signer #\d+ certificate SHA-256 digest: ([0-9a-f]+)$", text, re.M)
        if digests != [signer.replace(":", "").lower()]:
            fault("the APK is signed by %s, not by the certificate %s" % (digests or "nobody", signer))


def check_badging(apk, args):
    r = run("aapt", "dump", "badging", apk)
    text = r.stdout
    if r.returncode != 0:
        fault("aapt cannot read the APK's badging: %s" % r.stderr.strip())
        return
    want = [
        (r"^package: name='%s'" % re.escape(args.package), "package %s" % args.package),
        (r"^launchable-activity: name='%s'" % re.escape(args.activity),
         "launchable activity %s" % args.activity),
        (r"^sdkVersion:'%d'" % args.min_sdk, "minSdk %d" % args.min_sdk),
        (r"^targetSdkVersion:'%d'" % args.target_sdk, "targetSdk %d" % args.target_sdk),
        (r"^native-code: %s$" % " ".join("'%s'" % a for a in sorted(args.abis)),
         "native code for %s" % ", ".join(sorted(args.abis))),
    ]
    for d in args.icon_densities:
        want.append((r"^application-icon-%s:'res/[^']+\.png'" % d, "a PNG launcher icon at density %s" % d))
    for pattern, what in want:
        if not re.search(pattern, text, re.M):
            fault("the badging does not show %s" % what)
    if re.search(r"^application-debuggable", text, re.M):
        fault("the app is debuggable")


def check_dex(z, args):
    if "classes.dex" not in z.namelist():
        fault("the APK has no classes.dex")
        return set()
    dex = Dex(z.read("classes.dex"))
    prefix = "L" + args.package.replace(".", "/") + "/"
    defined = {name for name, _ in dex.classes()}
    if args.activity and "L" + args.activity.replace(".", "/") + ";" not in defined:
        fault("the dex does not define the activity %s" % args.activity)
    for name in sorted(defined):
        if not name.startswith(prefix):
            fault("the dex defines %s, outside the package" % name)
    if args.jar:
        with zipfile.ZipFile(args.jar) as jar:
            api = {n[:-6] for n in jar.namelist() if n.endswith(".class")}
        for t in dex.types():
            base = t.lstrip("[")
            if not base.startswith("L") or base in defined:
                continue
            # The dexer's own annotations (dalvik.annotation.*) are part of every runtime.
            if base[1:-1] not in api and not base.startswith("Ldalvik/annotation/"):
                fault("the dex refers to %s, which is not in the platform's API" % base)
    return native_method_names(dex)


def elf(path, *flags):
    return run("readelf", "-W", *flags, path).stdout


def check_library(path, abi, entry_points, args):
    """Checks one library; returns the entry points it exports."""
    name = os.path.basename(path)
    where = "lib/%s/%s" % (abi, name)
    header = elf(path, "-h")
    m = re.search(r"Machine:\s+(.*)", header)
    if not m or m.group(1).strip() != MACHINES.get(abi):
        fault("%s is built for %s, not %s" % (where, m.group(1).strip() if m else "?", abi))
    dyn = elf(path, "-d")
    soname = re.search(r"\(SONAME\)\s+Library soname: \[(.*)\]", dyn)
    if not soname or soname.group(1) != name:
        fault("%s has soname %s, not %s" % (where, soname.group(1) if soname else "none", name))
    for needed in re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dyn):
        if needed not in STABLE:
            fault("%s needs %s, which is not among the NDK's stable libraries" % (where, needed))
    if re.search(r"\(TEXTREL\)", dyn) or re.search(r"\(FLAGS\).*TEXTREL", dyn):
        fault("%s has text relocations" % where)
    syms = elf(path, "--dyn-syms")
    versions = sorted(set(re.findall(r"@+(GLIBC[^\s)]*)", syms)))
    if versions or "GLIBC_" in elf(path, "-V"):
        fault("%s uses glibc symbol versions (%s)" % (where, ", ".join(versions[:3]) or "GLIBC_"))
    seg = elf(path, "-l")
    loads = re.findall(r"^\s*LOAD\s+.*\s(0x[0-9a-f]+)$", seg, re.M)
    if not loads:
        fault("%s has no LOAD segment" % where)
    for align in loads:
        if int(align, 16) < 0x4000:
            fault("%s has a LOAD segment aligned to %s, under 16 KB" % (where, align))
            break
    stack = re.search(r"^\s*GNU_STACK\s+.*\s(R?W?E?)\s+(?:0x)?[0-9a-f]+$", seg, re.M)
    if not stack:
        fault("%s has no GNU_STACK header (its stack would be executable)" % where)
    elif "E" in stack.group(1):
        fault("%s asks for an executable stack" % where)
    exported = set()
    for line in syms.splitlines():
        f = line.split()
        if len(f) >= 8 and f[0].rstrip(":").isdigit() and f[6] != "UND" and f[4] in ("GLOBAL", "WEAK"):
            exported.add(f[7].split("@")[0])
    allowed = set(entry_points) | {"JNI_OnLoad", "JNI_OnUnload"}
    extra = sorted(exported - allowed)
    if extra:
        fault("%s exports %d symbols besides its entry points (e.g. %s)"
              % (where, len(extra), ", ".join(extra[:3])))
    found = exported & allowed
    if args.sysroot and abi in ARCH_OF_ABI:
        arch, triple = ARCH_OF_ABI[abi]
        r = run(sys.executable, os.path.join(ROOT, "tools", "android", "check_imports.py"),
                os.path.join(ROOT, "..", "shared", "android", "bionic-symbols.tsv"), arch,
                str(args.min_sdk), os.path.join(args.sysroot, "usr", "lib", triple, str(args.min_sdk)),
                path)
        for line in r.stdout.splitlines():
            fault(line.replace(path, where))
    return found


def main():
    p = argparse.ArgumentParser()
    p.add_argument("apk")
    p.add_argument("--jar")
    p.add_argument("--sysroot")
    p.add_argument("--package", default="org.glimmerly.game")
    p.add_argument("--activity", default="org.glimmerly.game.AppActivity")
    p.add_argument("--abis", default="arm64-v8a,x86_64")
    p.add_argument("--min-sdk", type=int, default=24)
    p.add_argument("--target-sdk", type=int, default=36)
    p.add_argument("--signer-sha256", help="the SHA-256 digest of the certificate that must sign the APK")
    p.add_argument("--icon-densities", default="160,240,320,480,640",
                   help="densities (dpi) that must each have a PNG launcher icon; empty: none")
    args = p.parse_args()
    args.abis = args.abis.split(",")
    args.icon_densities = [d for d in args.icon_densities.split(",") if d]
    check_signature(args.apk, args.signer_sha256)
    check_badging(args.apk, args)
    with zipfile.ZipFile(args.apk) as z, tempfile.TemporaryDirectory() as tmp:
        entry_points = check_dex(z, args)
        libs = [n for n in z.namelist() if n.startswith("lib/") and n.endswith(".so")]
        for abi in args.abis:
            if not any(n.startswith("lib/%s/" % abi) for n in libs):
                fault("the APK has no library for %s" % abi)
        exported = {}
        for n in libs:
            abi = n.split("/")[1]
            path = os.path.join(tmp, n)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(z.read(n))
            exported.setdefault(abi, set()).update(check_library(path, abi, entry_points, args))
        # Every native method of the dex must be found in the libraries of each ABI.
        for abi, names in sorted(exported.items()):
            missing = sorted(entry_points - names)
            if missing:
                fault("lib/%s exports none of the native methods %s" % (abi, ", ".join(missing[:3])))
    if faults:
        print("%s: %d faults" % (args.apk, len(faults)))
        sys.exit(1)
    print("%s: every check passed" % args.apk)


if __name__ == "__main__":
    main()
