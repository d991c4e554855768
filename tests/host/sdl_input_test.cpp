/*
 * Feeds hand-made SDL events through SdlInput and checks the touches, keys and lifecycle events
 * that come out. The helpers fill in the fields a test needs on a zeroed event, and feed() passes
 * a whole sequence through the fixture's one translator. That translator remembers which touches
 * are down and whether the game is in the background, so the order within a sequence matters.
 * Locations are expected in drawable pixels with y counted from the bottom.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

using Kind = PlatformEvent::Kind;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // Zero stands for an ordinary mouse. SDL puts SDL_TOUCH_MOUSEID here on mouse events it makes
    // from touches, which one test sets by hand.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, where the mouse
// helpers take window units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct SdlInputTest : ::testing::Test {
    SdlInputTest() { input.setSizes(400, 300, 800, 600); } // a HiDPI window: two pixels a unit

    // An event may add nothing or several platform events to out, so the tests count what comes
    // out and not what went in.
    std::vector<PlatformEvent> feed(std::initializer_list<SDL_Event> events)
    {
        std::vector<PlatformEvent> out;
        for (auto& e : events) input.translate(e, out);
        return out;
    }

    SdlInput input;
};

TEST_F(SdlInputTest, LeftButtonIsOneTouchInDrawablePixelsFromTheBottom)
{
    auto out = feed({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), mouseMotion(110, 60),
                     mouseButton(SDL_MOUSEBUTTONUP, 120, 70)});
    ASSERT_EQ(out.size(), 3u); // motion without a button is no touch
    EXPECT_EQ(out[0].kind, Kind::Touch);
    EXPECT_EQ(out[0].phase, TouchPhase::Began);
    EXPECT_EQ(out[0].touches[0].id, SdlInput::kMouseTouchId);
    // The press at (100, 50) doubles to (200, 100) in pixels, and y is turned over: 600 - 100 =
    // 500.
    EXPECT_FLOAT_EQ(out[0].touches[0].location.x, 200);
    EXPECT_FLOAT_EQ(out[0].touches[0].location.y, 500);
    EXPECT_EQ(out[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(out[1].touches[0].location.x, 220);
    EXPECT_FLOAT_EQ(out[1].touches[0].location.y, 480);
    EXPECT_EQ(out[2].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(out[2].touches[0].location.y, 460);
}

// A finger already arrives as a finger event, so taking the mouse event made from it as well would
// count one press twice.
TEST_F(SdlInputTest, OtherButtonsAndTouchMadeMouseEventsAreNoTouch)
{
    SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), fromTouch,
                     mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(out.empty());
}

TEST_F(SdlInputTest, FingersAreTouchesWithTheirOwnIds)
{
    auto out = feed({finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.5f, 0.0f),
                     finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), finger(SDL_FINGERUP, 78, 0.5f, 0.0f),
                     finger(SDL_FINGERUP, 77, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)});
    ASSERT_EQ(out.size(), 5u); // a finger never seen going down is ignored
    int first = out[0].touches[0].id, second = out[1].touches[0].id;
    EXPECT_NE(first, second);
    EXPECT_NE(first, SdlInput::kMouseTouchId);
    // 0.25 × 800 = 200 and 600 - 0.5 × 600 = 300. The second finger's y of 0 is the top edge,
    // which becomes 600.
    EXPECT_FLOAT_EQ(out[0].touches[0].location.x, 200);
    EXPECT_FLOAT_EQ(out[0].touches[0].location.y, 300);
    EXPECT_FLOAT_EQ(out[1].touches[0].location.y, 600);
    EXPECT_EQ(out[2].phase, TouchPhase::Moved);
    EXPECT_EQ(out[2].touches[0].id, first);
    EXPECT_EQ(out[3].phase, TouchPhase::Ended);
    // The second finger lifts first, and each release still carries the id its own finger began
    // with.
    EXPECT_EQ(out[3].touches[0].id, second);
    EXPECT_EQ(out[4].touches[0].id, first);
}

TEST_F(SdlInputTest, EscapeBackspaceAndAcBackAreBack)
{
    EXPECT_EQ(SdlInput::keyCode(SDLK_ESCAPE), KeyCode::Back);
    EXPECT_EQ(SdlInput::keyCode(SDLK_BACKSPACE), KeyCode::Back);
    EXPECT_EQ(SdlInput::keyCode(SDLK_AC_BACK), KeyCode::Back);
    EXPECT_EQ(SdlInput::keyCode(SDLK_q), KeyCode::Letter);
    EXPECT_EQ(SdlInput::keyCode(SDLK_F5), KeyCode::Other);
}

TEST_F(SdlInputTest, EveryKeyReleaseReachesTheEngineButRepeatsDoNot)
{
    auto out = feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true), key(SDL_KEYUP, SDLK_ESCAPE),
                     key(SDL_KEYUP, SDLK_F5), key(SDL_KEYUP, SDLK_a)});
    // Five events go in and four come out: the repeat of the held key is dropped, while releases
    // pass even for a key that maps to Other.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(out[0].pressed);
    EXPECT_EQ(out[1].kind, Kind::Key);
    EXPECT_FALSE(out[1].pressed);
    EXPECT_EQ(out[1].key, KeyCode::Back);
    EXPECT_EQ(out[2].key, KeyCode::Other);
    EXPECT_FALSE(out[2].pressed);
    EXPECT_EQ(out[3].key, KeyCode::Letter);
}

// MINIMIZED and HIDDEN both mean going away, SHOWN and RESTORED both mean coming back, and each
// pair must give a single event.
TEST_F(SdlInputTest, MinimiseAndRestoreAreBackgroundAndForegroundOnce)
{
    auto out = feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_FOCUS_LOST),
                     window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN),
                     window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    ASSERT_EQ(out.size(), 2u); // the first SHOWN and focus changes are no lifecycle
    EXPECT_EQ(out[0].kind, Kind::Background);
    EXPECT_EQ(out[1].kind, Kind::Foreground);
    EXPECT_FALSE(input.inBackground());
}

TEST_F(SdlInputTest, GoingToTheBackgroundCancelsTheTouchesDown)
{
    auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
                     window(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    // Two touches begin, both are cancelled, and only then comes Background, so whatever follows a
    // touch sees it end before the game is put away.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(out[3].phase, TouchPhase::Cancelled);
    EXPECT_EQ(out[4].kind, Kind::Background); // the release after it is no touch
}

TEST_F(SdlInputTest, QuitEndsTheGame)
{
    SDL_Event q{};
    q.type = SDL_QUIT;
    auto out = feed({q});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Quit);
}

} // namespace
} // namespace engine::sdl
