/*
 * Puts the question and the photo's notes into one overlay list, drawn with one font that is read
 * once at construction.
 */
#include "hosts/common/window_notices.h"

#include "hosts/common/photo_note.h"

#include "app/host_methods.h"
#include "engine/base/engine.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"

namespace glimmerly {

WindowNotices::WindowNotices() : font_(TextFont::load()) {}

void WindowNotices::ask(const GateQuestion& question, GatePanel::Answered answered)
{
    // For the trace: what was asked and the answers in order.
    auto labels = question.labels();
    engine::log("host", "A grown-up was asked: " + question.text() + " (" + labels[0] + ", " + labels[1] + ", " +
                            labels[2] + ")");
    // No time is given, so the panel stays until it closes itself.
    overlays_.show(GatePanel::create(question, font_, std::move(answered)));
}

void WindowNotices::notePhoto(bool kept, const std::string& words)
{
    std::string path = engine::Engine::get().folders().writablePath(host_methods::photoFile);
    // Read from disk for each note, so it shows the file as it is now. An empty image is fine
    // here: the note then has no picture.
    engine::Image photo = path.empty() ? engine::Image() : engine::Image::load(path);
    overlays_.show(PhotoNote::create(photo, kept, words, font_),
                   kept ? PhotoNote::kSavedSeconds : PhotoNote::kFailedSeconds);
}

} // namespace glimmerly
