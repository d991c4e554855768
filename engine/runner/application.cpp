#include "engine/runner/application.h"

#include "engine/base/engine.h"
#include "engine/runner/scene_runner.h"

#include <cstdlib>

namespace engine {

namespace {
// The host needs the application before any engine exists (it asks for the GL attributes
// before it makes the surface the engine draws on), so the registration lives here.
Application* registered = nullptr;
GLContextAttrs attributes;
} // namespace

Application::Application() { registered = this; }

Application::~Application()
{
    if (registered == this) registered = nullptr;
}

Application* Application::instance() { return registered; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { attributes = attrs; }

GLContextAttrs Application::glContextAttrs() { return attributes; }

void Application::setAnimationInterval(float seconds)
{
    if (Engine::exists()) Engine::get().runner().setAnimationInterval(seconds);
}

std::string Application::currentLanguage() const
{
    const char* lang = std::getenv("LANG");
    std::string l = lang ? lang : "en";
    return l.substr(0, 2);
}

std::string Application::platformName() const { return "linux"; }

bool Application::openURL(const std::string&) { return false; }

void Application::applicationScreenSizeChanged(int, int) {}

} // namespace engine
