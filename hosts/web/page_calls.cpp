#include "page_calls.h"

#include <emscripten/emscripten.h>

namespace glimmerly::page {

namespace {
// The EM_JS bodies below are JavaScript, which the formatter would break.
// clang-format off
// Every call goes to window.glimmerlyPage (page/page.js); a page without it ignores them.
EM_JS(void, callPage, (const char* name, const char* a, const char* b), {
    const page = window.glimmerlyPage;
    const fn = page && page[UTF8ToString(name)];
    if (fn) fn(a ? UTF8ToString(a) : "", b ? UTF8ToString(b) : "");
});

// slice copies the bytes out of the program's memory, so the page may keep them after the caller's
// vector is gone.
EM_JS(void, callPageBytes, (const char* name, const unsigned char* bytes, int length), {
    const page = window.glimmerlyPage;
    const fn = page && page[UTF8ToString(name)];
    if (fn) fn(HEAPU8.slice(bytes, bytes + length));
});

// As callPageBytes, for a page function that answers true or false; false without one.
EM_JS(int, askPageBytes, (const char* name, const unsigned char* bytes, int length), {
    const page = window.glimmerlyPage;
    const fn = page && page[UTF8ToString(name)];
    return fn && fn(HEAPU8.slice(bytes, bytes + length)) === true ? 1 : 0;
});
// clang-format on

void call(const char* name, const std::string& a = {}, const std::string& b = {})
{
    callPage(name, a.c_str(), b.c_str());
}

void callBytes(const char* name, const std::vector<unsigned char>& bytes)
{
    callPageBytes(name, bytes.data(), int(bytes.size()));
}
} // namespace

// The flag travels as text: "1" for show and an empty string, which JavaScript treats as false,
// for hide.
void showBanner(bool show) { call("showBanner", show ? "1" : ""); }

void openLink(const std::string& link) { call("openLink", link); }

void gameQuestion(const std::string& json) { call("gameQuestion", json); }

// Only a plain true counts as taken; a promise or another truthy value from the page gives false.
bool downloadPhoto(const std::vector<unsigned char>& jpeg)
{
    return askPageBytes("downloadPhoto", jpeg.data(), int(jpeg.size())) != 0;
}

void sharePhoto(const std::vector<unsigned char>& jpeg) { callBytes("sharePhoto", jpeg); }

void askGrownUp(const std::string& question, const std::array<std::string, 3>& answers)
{
    // callPage has room for two strings, so the answers share one, split by line breaks; an answer
    // must not contain a line break itself.
    call("askGrownUp", question, answers[0] + "\n" + answers[1] + "\n" + answers[2]);
}

void showMessage(const std::string& message, const std::string& title) { call("showMessage", message, title); }

void ready() { call("ready"); }

void screenChanged(const std::string& screen) { call("screenChanged", screen); }

void cannotStart() { call("cannotStart"); }

void goodbye() { call("goodbye"); }

} // namespace glimmerly::page
