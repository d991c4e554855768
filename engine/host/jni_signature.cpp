/*
 * Counts the parameters of a JNI method signature by stepping over one type at a time, and checks
 * the result type the same way.
 */
#include "engine/host/jni_signature.h"

namespace engine {

namespace {

// Skips one field type starting at i; returns the index after it, or npos when malformed.
size_t skipType(std::string_view s, size_t i)
{
    while (i < s.size() && s[i] == '[') ++i;
    // Brackets with no element type after them, as in "([", are malformed.
    if (i >= s.size()) return std::string_view::npos;
    switch (s[i]) {
    case 'B':
    case 'C':
    case 'D':
    case 'F':
    case 'I':
    case 'J':
    case 'S':
    case 'Z': return i + 1;
    case 'L': {
        size_t end = s.find(';', i);
        return end == std::string_view::npos || end == i + 1 ? std::string_view::npos : end + 1;
    }
    default: return std::string_view::npos;
    }
}

} // namespace

int jniParameterCount(std::string_view signature)
{
    if (signature.empty() || signature.front() != '(') return -1;
    int count = 0;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        // An array counts once with its brackets: in "(I[J)V" the index goes from 1 to 2 to 4,
        // giving 2.
        i = skipType(signature, i);
        if (i == std::string_view::npos) return -1;
        ++count;
    }
    if (i >= signature.size()) return -1;
    std::string_view result = signature.substr(i + 1);
    if (result == "V") return count;
    size_t end = skipType(result, 0);
    // Exactly one type must fill the result, so "()II" and "()" both give -1.
    return end == result.size() ? count : -1;
}

} // namespace engine
