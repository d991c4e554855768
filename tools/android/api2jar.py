#!/usr/bin/env python3
"""Writes a compile-only android.jar from the platform's API signature file (api/current.txt).

Further signature files in the same format add to it: a class they declare again keeps its first
declaration and takes their members as well (the later platform members the host reaches behind
SDK_INT checks, tools/android/api-after-29.txt).

Every public and protected class, field and method of the file becomes a class-file member with
its erased descriptor, its generic Signature, its constant value and its throws clause. Method
bodies only throw (aconst_null; athrow): the jar is for javac, never for running; on a device
the app's references resolve against the real framework.

Usage: api2jar.py current.txt [more.txt ...] out.jar
"""
import re
import struct
import sys
import zipfile

PRIMS = {"void": "V", "boolean": "Z", "byte": "B", "char": "C", "short": "S", "int": "I",
         "long": "J", "float": "F", "double": "D"}
FLAGS = {"public": 0x1, "private": 0x2, "protected": 0x4, "static": 0x8, "final": 0x10,
         "synchronized": 0x20, "volatile": 0x40, "transient": 0x80, "native": 0x100,
         "abstract": 0x400}

TOKEN = re.compile(r'\s*(\.\.\.|\[\]|[A-Za-z_$][\w$.]*|"(?:[^"\\]|\\.)*"|\S)')


def tokenize(text):
    pos, out = 0, []
    text = text.rstrip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            break
        out.append(m.group(1))
        pos = m.end()
    return out


def strip_annotations(toks):
    """Drops @Name and @Name(...) tokens, parentheses balanced."""
    out, i = [], 0
    while i < len(toks):
        if toks[i] == "@" and i + 1 < len(toks) and toks[i + 1] != "interface":
            i += 2
            if i < len(toks) and toks[i] == "(":
                depth = 0
                while i < len(toks):
                    if toks[i] == "(":
                        depth += 1
                    elif toks[i] == ")":
                        depth -= 1
                        if depth == 0:
                            i += 1
                            break
                    i += 1
            continue
        out.append(toks[i])
        i += 1
    return out


class Type:
    """A parsed Java type: name (primitive, qualified or type variable), args, array depth."""

    def __init__(self, name, args=None, dims=0, wildcard=None, bound=None):
        self.name, self.args, self.dims = name, args or [], dims
        self.wildcard, self.bound = wildcard, bound  # '?' with '+', '-' or None


class Parser:
    def __init__(self, toks):
        self.t, self.i = toks, 0

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else None

    def next(self):
        tok = self.peek()
        self.i += 1
        return tok

    def type(self):
        if self.peek() == "?":
            self.next()
            if self.peek() in ("extends", "super"):
                kind = "+" if self.next() == "extends" else "-"
                return Type("?", wildcard=kind, bound=self.type())
            return Type("?", wildcard="*")
        name = self.next()
        args = []
        if self.peek() == "<":
            self.next()
            while True:
                args.append(self.type())
                tok = self.next()
                if tok == ">":
                    break
        # A nested type of a parameterized outer one: keep the outer's arguments out of it.
        while self.peek() and self.peek().startswith(".") and self.peek() != "...":
            name += self.next()
        dims = 0
        while self.peek() in ("[]", "..."):
            self.next()
            dims += 1
        return Type(name, args, dims)

    def type_params(self):
        params = []
        if self.peek() != "<":
            return params
        self.next()
        while True:
            name = self.next()
            bounds = []
            if self.peek() == "extends":
                self.next()
                bounds.append(self.type())
                while self.peek() == "&":
                    self.next()
                    bounds.append(self.type())
            params.append((name, bounds))
            if self.next() == ">":
                break
        return params


class ApiClass:
    def __init__(self, pkg, name, kind, mods, tparams, extends, implements, outer):
        self.pkg, self.name, self.kind, self.mods = pkg, name, kind, mods
        self.tparams, self.extends, self.implements = tparams, extends, implements
        self.outer = outer
        self.members = []
        self.nested = []

    @property
    def internal(self):
        return self.pkg.replace(".", "/") + "/" + self.name.replace(".", "$")


def parse(paths):
    classes = []
    declared = {}
    for path in paths:
        parse_file(path, classes, declared)
    return classes


def parse_file(path, classes, declared):
    pkg = None
    cls = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            s = line.strip()
            if not s or s.startswith("//"):
                continue
            if s.startswith("package ") and s.endswith("{"):
                pkg = s.split()[1]
                continue
            if s == "}":
                cls = None if cls else cls
                continue
            if s.endswith("{"):
                toks = strip_annotations(tokenize(s[:-1]))
                mods = []
                while toks[0] in FLAGS or toks[0] in ("sealed", "deprecated"):
                    mods.append(toks.pop(0))
                if toks[0] == "@":
                    kind, toks = "@interface", toks[2:]
                else:
                    kind = toks.pop(0)
                p = Parser(toks)
                name = p.next()
                tparams = p.type_params()
                extends, implements = [], []
                while p.peek():
                    which = p.next()
                    target = extends if which == "extends" else implements
                    while p.peek() and p.peek() not in ("extends", "implements"):
                        target.append(p.type())
                outer = pkg + "." + name.rsplit(".", 1)[0] if "." in name else None
                cls = declared.get(pkg + "." + name)
                if cls is None:
                    cls = ApiClass(pkg, name, kind, mods, tparams, extends, implements, outer)
                    declared[pkg + "." + name] = cls
                    classes.append(cls)
                continue
            if cls is None:
                continue
            kind, rest = s.split(" ", 1)
            cls.members.append((kind, rest))


def unescape(lit):
    body = lit[1:-1]
    out, i = [], 0
    simple = {"n": "\n", "t": "\t", "r": "\r", "b": "\b", "f": "\f", '"': '"', "'": "'", "\\": "\\"}
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            n = body[i + 1]
            if n == "u":
                out.append(chr(int(body[i + 2:i + 6], 16)))
                i += 6
                continue
            if n in simple:
                out.append(simple[n])
                i += 2
                continue
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            if m:
                out.append(chr(int(m.group(0), 8)))
                i += 1 + len(m.group(0))
                continue
        out.append(c)
        i += 1
    return "".join(out)


class Pool:
    """A class file's constant pool."""

    def __init__(self):
        self.entries, self.index = [], {}

    def _add(self, key, data, slots=1):
        if key not in self.index:
            self.index[key] = len(self.entries) + 1
            self.entries.append(data)
            if slots == 2:
                self.entries.append(None)
        return self.index[key]

    def utf8(self, s):
        b = mutf8(s)
        return self._add(("u", s), struct.pack(">BH", 1, len(b)) + b)

    def cls(self, internal):
        return self._add(("c", internal), struct.pack(">BH", 7, self.utf8(internal)))

    def string(self, s):
        return self._add(("s", s), struct.pack(">BH", 8, self.utf8(s)))

    def int(self, v):
        return self._add(("i", v), struct.pack(">Bi", 3, v))

    def float(self, v):
        return self._add(("f", struct.pack(">f", v)), b"\x04" + struct.pack(">f", v))

    def long(self, v):
        return self._add(("j", v), struct.pack(">Bq", 5, v), 2)

    def double(self, v):
        return self._add(("d", struct.pack(">d", v)), b"\x06" + struct.pack(">d", v), 2)

    def bytes(self):
        return struct.pack(">H", len(self.entries) + 1) + b"".join(e for e in self.entries if e)


def mutf8(s):
    out = bytearray()
    for ch in s:
        c = ord(ch)
        if 0 < c < 0x80:
            out.append(c)
        elif c < 0x800:
            out += bytes([0xC0 | c >> 6, 0x80 | c & 0x3F])
        elif c < 0x10000:
            out += bytes([0xE0 | c >> 12, 0x80 | c >> 6 & 0x3F, 0x80 | c & 0x3F])
        else:
            c -= 0x10000
            for u in (0xD800 | c >> 10, 0xDC00 | c & 0x3FF):
                out += bytes([0xE0 | u >> 12, 0x80 | u >> 6 & 0x3F, 0x80 | u & 0x3F])
    return bytes(out)


class Resolver:
    def __init__(self, classes):
        self.known = {c.pkg + "." + c.name: c for c in classes}
        self.packages = {c.pkg for c in classes}
        self.ifaces = {c.internal for c in classes if c.kind in ("interface", "@interface")}

    def internal(self, name, cls):
        """The internal name of a class reference as written in the file."""
        if name in self.known:
            return self.known[name].internal
        if "." not in name:
            # Unqualified: a nested class of this class or its outers, or java.lang.
            scope = cls
            while scope is not None:
                cand = scope.pkg + "." + scope.name + "." + name
                if cand in self.known:
                    return self.known[cand].internal
                scope = self.known.get(scope.outer) if scope.outer else None
            if "java.lang." + name in self.known:
                return self.known["java.lang." + name].internal
            return "java/lang/" + name
        first = name.split(".")[0]
        if "java.lang." + first in self.known:
            return self.internal("java.lang." + name, cls)
        parts = name.split(".")
        for cut in range(len(parts) - 1, 0, -1):
            if ".".join(parts[:cut]) in self.packages:
                return "/".join(parts[:cut]) + "/" + "$".join(parts[cut:])
        pkg = [p for p in parts if p[:1].islower()]
        rest = parts[len(pkg):]
        return "/".join(pkg) + "/" + "$".join(rest)

    def is_interface(self, internal):
        return internal in self.ifaces


class Scope:
    """Type variables visible at a point: name -> bounds."""

    def __init__(self, tparams, parent=None):
        self.vars = {n: b for n, b in tparams}
        self.parent = parent

    def lookup(self, name):
        s = self
        while s:
            if name in s.vars:
                return s.vars[name]
            s = s.parent
        return None


def descriptor(t, scope, res, cls):
    if t.name in PRIMS:
        return "[" * t.dims + PRIMS[t.name]
    bounds = scope.lookup(t.name) if "." not in t.name else None
    if bounds is not None:
        base = descriptor(Type(bounds[0].name, bounds[0].args), scope, res, cls) if bounds \
            else "Ljava/lang/Object;"
        return "[" * t.dims + base
    return "[" * t.dims + "L" + res.internal(t.name, cls) + ";"


def signature(t, scope, res, cls):
    if t.wildcard == "*":
        return "*"
    if t.wildcard:
        return t.wildcard + signature(t.bound, scope, res, cls)
    if t.name in PRIMS:
        return "[" * t.dims + PRIMS[t.name]
    if "." not in t.name and scope.lookup(t.name) is not None:
        return "[" * t.dims + "T" + t.name + ";"
    args = ""
    if t.args:
        args = "<" + "".join(signature(a, scope, res, cls) for a in t.args) + ">"
    return "[" * t.dims + "L" + res.internal(t.name, cls) + args + ";"


def is_generic(t, scope):
    if t.wildcard:
        return True
    if t.args:
        return True
    return "." not in t.name and t.name not in PRIMS and scope.lookup(t.name) is not None


def tparams_sig(tparams, scope, res, cls):
    if not tparams:
        return ""
    out = "<"
    for name, bounds in tparams:
        out += name
        if not bounds:
            out += ":Ljava/lang/Object;"
        for k, b in enumerate(bounds):
            sig = signature(b, scope, res, cls)
            iface = sig.startswith("L") and res.is_interface(res.internal(b.name, cls))
            out += ("::" if k == 0 and iface else ":") + sig
    return out + ">"


def parse_member(kind, rest):
    """Splits a member line into modifiers, type params, type, name, params, throws, value."""
    value = None
    if kind in ("field", "enum_constant"):
        m = re.search(r'\s=\s(.*?);(\s*//.*)?$', rest)
        if m:
            value = m.group(1)
            rest = rest[:m.start()] + ";"
    toks = strip_annotations(tokenize(rest))
    mods = []
    while toks and (toks[0] in FLAGS or toks[0] in ("default", "deprecated", "sealed")):
        mods.append(toks.pop(0))
    p = Parser(toks)
    tparams = p.type_params()
    params, throws, ret = [], [], None
    if kind == "ctor":
        name = p.next()
        ret = Type("void")
    else:
        ret = p.type()
        name = p.next()
    if kind in ("ctor", "method"):
        assert p.next() == "("
        varargs = False
        while p.peek() != ")":
            if p.peek() == ",":
                p.next()
                continue
            start = p.i
            t = p.type()
            if "..." in p.t[start:p.i]:
                varargs = True
            params.append(t)
            # A parameter name, when the file has one.
            if p.peek() not in (",", ")"):
                p.next()
        p.next()
        if p.peek() == "throws":
            p.next()
            while p.peek() not in (None, ";", "default"):
                if p.peek() == ",":
                    p.next()
                    continue
                throws.append(p.type())
        if varargs:
            mods.append("varargs")
    return mods, tparams, ret, name, params, throws, value


def const_value(pool, desc, value):
    if value is None or value == "null":
        return None
    try:
        if desc == "Ljava/lang/String;":
            return pool.string(unescape(value)) if value.startswith('"') else None
        if desc in ("I", "S", "B", "C", "Z"):
            if value in ("true", "false"):
                return pool.int(1 if value == "true" else 0)
            if value.startswith("'"):
                return pool.int(ord(unescape('"' + value[1:-1] + '"')))
            return pool.int(int(value))
        if desc == "J":
            return pool.long(int(value.rstrip("Ll")))
        if desc == "F":
            return pool.float(float(value.rstrip("fF")))
        if desc == "D":
            return pool.double(float(value.rstrip("dD")))
    except ValueError:
        return None
    return None


def attr(pool, name, data):
    return struct.pack(">HI", pool.utf8(name), len(data)) + data


def write_class(cls, res, scopes):
    pool = Pool()
    scope = scopes[cls.pkg + "." + cls.name]
    iface = cls.kind in ("interface", "@interface")
    access = 0
    for m in cls.mods:
        if m in ("public", "final", "abstract"):
            access |= FLAGS[m]
    if iface:
        access |= 0x200 | 0x400
    elif cls.kind == "enum":
        access |= 0x4000 | 0x20
    else:
        access |= 0x20
    if cls.kind == "@interface":
        access |= 0x2000
    this = pool.cls(cls.internal)
    generic = bool(cls.tparams)
    if cls.kind == "enum":
        supers = [Type("java.lang.Enum", [Type(cls.pkg + "." + cls.name)])]
        generic = True
    elif iface:
        supers = []
    else:
        supers = cls.extends[:1]
    if cls.internal == "java/lang/Object":
        super_idx = 0
    elif supers:
        super_idx = pool.cls(res.internal(supers[0].name, cls))
    else:
        super_idx = pool.cls("java/lang/Object")
    ifaces = (cls.extends if iface else cls.implements) + \
        ([Type("java.lang.annotation.Annotation")] if cls.kind == "@interface" else [])
    generic = generic or any(is_generic(t, scope) for t in supers + ifaces)
    iface_idx = [pool.cls(res.internal(t.name, cls)) for t in ifaces]

    fields, methods = [], []
    seen = set()
    members = list(cls.members)
    if cls.kind == "enum":
        members.append(("method", "public static %s.%s[] values();" % (cls.pkg, cls.name)))
        members.append(("method", "public static %s.%s valueOf(String);" % (cls.pkg, cls.name)))
    for kind, rest in members:
        if kind not in ("field", "enum_constant", "method", "ctor"):
            continue
        mods, tparams, ret, name, params, throws, value = parse_member(kind, rest)
        mscope = Scope(tparams, scope) if tparams else scope
        flags = 0
        for m in mods:
            flags |= FLAGS.get(m, 0)
        attrs = []
        if kind in ("field", "enum_constant"):
            if kind == "enum_constant":
                flags |= 0x4000 | 0x8 | 0x10 | 0x1
            if iface:
                flags |= 0x1 | 0x8 | 0x10
            desc = descriptor(ret, mscope, res, cls)
            if (name, "f") in seen:
                continue
            seen.add((name, "f"))
            if flags & 0x8 and flags & 0x10:
                cv = const_value(pool, desc, value)
                if cv:
                    attrs.append(attr(pool, "ConstantValue", struct.pack(">H", cv)))
            if is_generic(ret, mscope):
                attrs.append(attr(pool, "Signature",
                                  struct.pack(">H", pool.utf8(signature(ret, mscope, res, cls)))))
            fields.append((flags, pool.utf8(name), pool.utf8(desc), attrs))
            continue
        if kind == "ctor":
            name = "<init>"
        if "varargs" in mods:
            flags |= 0x80
        if iface and cls.kind != "@interface" or cls.kind == "@interface":
            if not ("default" in mods or flags & 0x8):
                flags |= 0x400
            if not flags & 0x4:
                flags |= 0x1
        plist = params
        if kind == "ctor" and cls.kind == "enum":
            continue
        desc = "(" + "".join(descriptor(t, mscope, res, cls) for t in plist) + ")" + \
            descriptor(ret, mscope, res, cls)
        if (name, desc) in seen:
            continue
        seen.add((name, desc))
        if not flags & (0x400 | 0x100):
            slots = (0 if flags & 0x8 else 1) + sum(
                2 if t.name in ("long", "double") and t.dims == 0 else 1 for t in plist)
            code = struct.pack(">HHI", 1, slots, 2) + b"\x01\xbf" + struct.pack(">HH", 0, 0)
            attrs.append(attr(pool, "Code", code))
        if throws:
            idx = [pool.cls(res.internal(t.name, cls)) for t in throws]
            attrs.append(attr(pool, "Exceptions", struct.pack(">H%dH" % len(idx), len(idx), *idx)))
        if tparams or any(is_generic(t, mscope) for t in plist + [ret] + throws):
            sig = tparams_sig(tparams, mscope, res, cls) + "(" + \
                "".join(signature(t, mscope, res, cls) for t in plist) + ")" + \
                signature(ret, mscope, res, cls)
            if any(is_generic(t, mscope) for t in throws):
                sig += "".join("^" + signature(t, mscope, res, cls) for t in throws)
            attrs.append(attr(pool, "Signature", struct.pack(">H", pool.utf8(sig))))
        methods.append((flags, pool.utf8(name), pool.utf8(desc), attrs))

    cattrs = []
    if generic:
        sig = tparams_sig(cls.tparams, scope, res, cls)
        sig += signature(supers[0], scope, res, cls) if supers else "Ljava/lang/Object;"
        sig += "".join(signature(t, scope, res, cls) for t in ifaces)
        cattrs.append(attr(pool, "Signature", struct.pack(">H", pool.utf8(sig))))
    inner = []
    for c in ([cls] if cls.outer else []) + cls.nested:
        flags = 0
        for m in c.mods:
            flags |= FLAGS.get(m, 0)
        if c.kind in ("interface", "@interface"):
            flags |= 0x200 | 0x400 | 0x8
        if c.kind == "@interface":
            flags |= 0x2000
        if c.kind == "enum":
            flags |= 0x4000 | 0x8
        outer = res.known[c.outer]
        inner.append(struct.pack(">HHHH", pool.cls(c.internal), pool.cls(outer.internal),
                                 pool.utf8(c.name.rsplit(".", 1)[1]), flags))
    if inner:
        cattrs.append(attr(pool, "InnerClasses", struct.pack(">H", len(inner)) + b"".join(inner)))

    def member_bytes(items):
        out = struct.pack(">H", len(items))
        for flags, n, d, attrs in items:
            out += struct.pack(">HHHH", flags, n, d, len(attrs)) + b"".join(attrs)
        return out

    body = struct.pack(">HHH", access, this, super_idx)
    body += struct.pack(">H%dH" % len(iface_idx), len(iface_idx), *iface_idx)
    body += member_bytes(fields) + member_bytes(methods)
    body += struct.pack(">H", len(cattrs)) + b"".join(cattrs)
    return struct.pack(">IHH", 0xCAFEBABE, 0, 52) + pool.bytes() + body


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: api2jar.py current.txt [more.txt ...] out.jar")
    classes = parse(sys.argv[1:-1])
    res = Resolver(classes)
    scopes = {}
    for c in classes:
        key = c.pkg + "." + c.name
        parent = None
        static = "static" in c.mods or c.kind in ("interface", "@interface", "enum")
        if c.outer and not static:
            parent = scopes.get(c.outer)
        scopes[key] = Scope(c.tparams, parent)
        if c.outer and c.outer in res.known:
            res.known[c.outer].nested.append(c)
    out = sys.argv[-1]
    with zipfile.ZipFile(out + ".tmp", "w", zipfile.ZIP_DEFLATED) as z:
        for c in classes:
            info = zipfile.ZipInfo(c.internal + ".class", date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, write_class(c, res, scopes))
    import os
    os.replace(out + ".tmp", out)
    print("%d classes in %d packages" % (len(classes), len(res.packages)))


if __name__ == "__main__":
    main()
