#include "engine/platform/web/web_platform.h"

#include "engine/base/log.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

namespace engine::web {

namespace {

// The EM_JS bodies below are JavaScript, which the formatter would break.
// clang-format off
// The canvas's box on screen in CSS pixels: left, top, width, height.
EM_JS(void, canvasBox, (const char* selector, double* box), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas ? canvas.getBoundingClientRect() : { left : 0, top : 0, width : 1, height : 1 };
    HEAPF64[(box >> 3) + 0] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
});

// Whether the user asked the system for less motion.
EM_JS(bool, prefersReducedMotion, (), {
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches;
});
// clang-format on

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

TouchPhase touchPhase(int type)
{
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: return TouchPhase::Began;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: return TouchPhase::Moved;
    case EMSCRIPTEN_EVENT_TOUCHEND: return TouchPhase::Ended;
    default: return TouchPhase::Cancelled;
    }
}

} // namespace

WebPlatform::WebPlatform(std::string canvas, Size largest) : canvas_(std::move(canvas)), largest_(largest) {}

WebPlatform::~WebPlatform()
{
    listen(false);
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::createContext(const GLContextAttrs& attrs)
{
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) {
        logFailure("find canvas", canvas_, "the page has no such element");
        return false;
    }
    double ratio = emscripten_get_device_pixel_ratio();
    // A dense screen gets no more pixels than the largest buffer: past it, nothing looks sharper
    // and every frame costs more. The shape is kept.
    double fit =
        std::min({1.0, largest_.width / std::max(1.0, cssW * ratio), largest_.height / std::max(1.0, cssH * ratio)});
    int width = std::max(1, int(std::lround(cssW * ratio * fit)));
    int height = std::max(1, int(std::lround(cssH * ratio * fit)));
    emscripten_set_canvas_element_size(canvas_.c_str(), width, height);

    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 1;
    a.minorVersion = 0;
    // The page never shows through the game: an opaque canvas composites faster.
    a.alpha = EM_FALSE;
    a.depth = attrs.depth > 0;
    a.stencil = attrs.stencil > 0;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_TRUE;
    a.preserveDrawingBuffer = EM_FALSE;
    // Software WebGL (SwiftShader) is still WebGL: the game is small enough for it.
    a.failIfMajorPerformanceCaveat = EM_FALSE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &a);
    if (context_ <= 0) {
        logFailure("make GL context", canvas_, "the browser offers no WebGL 1");
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    size_ = {float(width), float(height)};
    listen(true);
    return true;
}

void WebPlatform::listen(bool on)
{
    const char* c = canvas_.c_str();
    void* self = on ? this : nullptr;
    auto touch = on ? &WebPlatform::onTouch : nullptr;
    auto mouse = on ? &WebPlatform::onMouse : nullptr;
    auto key = on ? &WebPlatform::onKey : nullptr;
    emscripten_set_touchstart_callback(c, self, EM_FALSE, touch);
    emscripten_set_touchmove_callback(c, self, EM_FALSE, touch);
    emscripten_set_touchend_callback(c, self, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(c, self, EM_FALSE, touch);
    // A press starts on the canvas; its moves and release count wherever the pointer has gone.
    emscripten_set_mousedown_callback(c, self, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(kWindow, self, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(kWindow, self, EM_FALSE, mouse);
    emscripten_set_keydown_callback(kWindow, self, EM_FALSE, key);
    emscripten_set_keyup_callback(kWindow, self, EM_FALSE, key);
    emscripten_set_visibilitychange_callback(self, EM_FALSE, on ? &WebPlatform::onVisibility : nullptr);
}

Vec2 WebPlatform::fromClient(double x, double y) const
{
    double box[4];
    canvasBox(canvas_.c_str(), box);
    double w = box[2] > 0 ? box[2] : 1, h = box[3] > 0 ? box[3] : 1;
    return {float((x - box[0]) * size_.width / w), float(size_.height - (y - box[1]) * size_.height / h)};
}

EM_BOOL WebPlatform::onTouch(int type, const EmscriptenTouchEvent* e, void* self)
{
    auto* p = static_cast<WebPlatform*>(self);
    std::vector<WebInput::Finger> changed;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) changed.push_back({t.identifier, p->fromClient(double(t.clientX), double(t.clientY))});
    }
    p->input_.fingers(touchPhase(type), changed, p->queue_);
    // Handled here: the browser neither scrolls nor sends the same press again as a mouse event.
    return EM_TRUE;
}

EM_BOOL WebPlatform::onMouse(int type, const EmscriptenMouseEvent* e, void* self)
{
    auto* p = static_cast<WebPlatform*>(self);
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    TouchPhase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? TouchPhase::Began
                       : type == EMSCRIPTEN_EVENT_MOUSEUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    p->input_.mouse(phase, p->fromClient(double(e->clientX), double(e->clientY)), p->queue_);
    // Only the press is the canvas's own; moves and releases elsewhere stay the page's.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPlatform::onKey(int type, const EmscriptenKeyboardEvent* e, void* self)
{
    auto* p = static_cast<WebPlatform*>(self);
    // Only Back is the game's: Tab, Enter, Space and the rest keep their meaning in the page and
    // never open the game's questions.
    if (WebInput::keyCode(e->key) != KeyCode::Back) return EM_FALSE;
    if (e->repeat) return EM_TRUE;
    p->input_.key(e->key, type == EMSCRIPTEN_EVENT_KEYDOWN, p->queue_);
    return EM_TRUE;
}

EM_BOOL WebPlatform::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self)
{
    auto* p = static_cast<WebPlatform*>(self);
    size_t before = p->queue_.size();
    p->input_.visibility(e->hidden != 0, p->queue_);
    if (p->queue_.size() != before && p->urgent_) p->urgent_();
    return EM_FALSE;
}

void WebPlatform::back()
{
    input_.key("GoBack", true, queue_);
    input_.key("GoBack", false, queue_);
}

void WebPlatform::pollEvents(std::vector<PlatformEvent>& out)
{
    for (auto& e : queue_) out.push_back(std::move(e));
    queue_.clear();
}

double WebPlatform::now() const { return emscripten_get_now() / 1000.0; }

bool WebPlatform::reducedMotion() const { return prefersReducedMotion(); }

} // namespace engine::web
