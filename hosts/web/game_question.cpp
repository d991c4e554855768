/*
 * Mirrors the question drawn on the canvas to the page and carries the page's answer back to the
 * real button. Both directions look the alert up afresh in the running scene, so no pointer to it
 * is kept between calls; the only state is the text last told.
 */
#include "game_question.h"

#include "page_calls.h"

#include "engine/base/event_log.h"
#include "engine/scene/scene.h"
#include "scenes/alert/ring_alert.h"

namespace glimmerly {

namespace {

// The question on the running scene's screen, or null.
RingAlert* shownQuestion(engine::Scene* running)
{
    if (!running) return nullptr;
    // Looks exactly two levels down, at the children of the scene's children, and takes the first
    // alert found.
    for (const auto& screen : running->children())
        for (const auto& child : screen->children())
            if (auto* alert = dynamic_cast<RingAlert*>(child.get())) return alert;
    return nullptr;
}

engine::Json answerJson(const char* words, const engine::ImageButton* button)
{
    engine::Rect box = button ? button->worldBoundingBox() : engine::Rect();
    return {{"words", words}, {"box", {box.origin.x, box.origin.y, box.size.width, box.size.height}}};
}

} // namespace

void GameQuestion::update(engine::Scene* running)
{
    std::string now;
    if (RingAlert* alert = shownQuestion(running)) {
        const ring_alert_sheet::Question& q = alert->question();
        engine::Json j = {
            {"words", q.words},
            {"answers",
             {answerJson(q.cancelWords, alert->cancelButton()), answerJson(q.confirmWords, alert->confirmButton())}}};
        now = j.dump();
    }
    // A moving box changes the text and is told again; a still one is not. When the question goes,
    // the empty text differs once and is sent once.
    if (now == told_) return;
    told_ = now;
    page::gameQuestion(now);
}

void GameQuestion::answer(engine::Scene* running, int index)
{
    RingAlert* alert = shownQuestion(running);
    if (!alert) return;
    engine::ImageButton* button = index == 0 ? alert->cancelButton() : index == 1 ? alert->confirmButton() : nullptr;
    if (button) button->activate();
    // The answer closes the question at once, outside a frame: the page hears it now.
    update(running);
}

} // namespace glimmerly
