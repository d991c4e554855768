/*
 * Feeds browser mouse, finger, key and visibility input to a WebInput and checks the
 * PlatformEvents it appends. The mouse acts as one touch with a fixed id, while each finger that
 * goes down gets a new id; hiding the page cancels both kinds together. Input that fits no touch
 * now down adds nothing, which the tests prove by counting events.
 */
#include "engine/platform/web/web_input.h"

#include <gtest/gtest.h>

namespace engine::web {
namespace {

using Kind = PlatformEvent::Kind;

TEST(WebInputTest, MousePressDragAndReleaseAreOneTouch)
{
    WebInput in;
    std::vector<PlatformEvent> out;
    in.mouse(TouchPhase::Moved, {5, 5}, out); // no button down: nothing
    in.mouse(TouchPhase::Began, {10, 20}, out);
    in.mouse(TouchPhase::Began, {11, 21}, out); // a second press while pressed: nothing
    in.mouse(TouchPhase::Moved, {30, 40}, out);
    in.mouse(TouchPhase::Ended, {50, 60}, out);
    in.mouse(TouchPhase::Ended, {50, 60}, out); // a release without a press: nothing
    // Of the six calls only the second, fourth and fifth give an event.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].phase, TouchPhase::Began);
    EXPECT_EQ(out[1].phase, TouchPhase::Moved);
    EXPECT_EQ(out[2].phase, TouchPhase::Ended);
    for (const auto& e : out) {
        ASSERT_EQ(e.touches.size(), 1u);
        EXPECT_EQ(e.touches[0].id, WebInput::kMouseTouchId);
    }
    // The end carries the place of the release, not that of the last move at 30, 40.
    EXPECT_EQ(out[2].touches[0].location.x, 50);
    EXPECT_EQ(out[2].touches[0].location.y, 60);
}

TEST(WebInputTest, FingersGetTheirOwnIdsAndChangeTogether)
{
    WebInput in;
    std::vector<PlatformEvent> out;
    in.fingers(TouchPhase::Began, {{7, {1, 1}}, {9, {2, 2}}}, out);
    in.fingers(TouchPhase::Moved, {{9, {3, 3}}, {4, {0, 0}}}, out); // 4 never began: dropped
    in.fingers(TouchPhase::Ended, {{7, {4, 4}}}, out);
    in.fingers(TouchPhase::Began, {{7, {5, 5}}}, out); // the browser reuses 7: a new touch
    ASSERT_EQ(out.size(), 4u);
    ASSERT_EQ(out[0].touches.size(), 2u);
    // The ids are compared with each other and not with fixed numbers: they must differ, but where
    // the count starts is left open.
    int first = out[0].touches[0].id, second = out[0].touches[1].id;
    EXPECT_NE(first, second);
    EXPECT_NE(first, WebInput::kMouseTouchId);
    // The unknown finger is taken out of the list, and the known one beside it still gets its
    // move.
    ASSERT_EQ(out[1].touches.size(), 1u);
    EXPECT_EQ(out[1].touches[0].id, second);
    EXPECT_EQ(out[2].touches[0].id, first);
    EXPECT_NE(out[3].touches[0].id, first);
}

TEST(WebInputTest, EscapeIsTheBackKeyAndOtherKeysPassOn)
{
    EXPECT_EQ(WebInput::keyCode("Escape"), KeyCode::Back);
    EXPECT_EQ(WebInput::keyCode("Enter"), KeyCode::Enter);
    EXPECT_EQ(WebInput::keyCode("a"), KeyCode::Letter);
    EXPECT_EQ(WebInput::keyCode("7"), KeyCode::Letter);
    EXPECT_EQ(WebInput::keyCode("Shift"), KeyCode::Other);
    WebInput in;
    std::vector<PlatformEvent> out;
    // Unlike a mouse release, a key release is passed on even though no press came before it.
    in.key("Escape", false, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Key);
    EXPECT_EQ(out[0].key, KeyCode::Back);
    EXPECT_FALSE(out[0].pressed);
}

TEST(WebInputTest, HidingCancelsTouchesAndReachesTheGameOnce)
{
    WebInput in;
    std::vector<PlatformEvent> out;
    in.mouse(TouchPhase::Began, {1, 1}, out);
    in.fingers(TouchPhase::Began, {{3, {2, 2}}}, out);
    // Drops the two Began events from the list; both touches are still down inside the WebInput.
    out.clear();
    in.visibility(true, out);
    in.visibility(true, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].phase, TouchPhase::Cancelled);
    // The mouse and the finger are cancelled in a single event, which comes before Background.
    EXPECT_EQ(out[0].touches.size(), 2u);
    EXPECT_EQ(out[1].kind, Kind::Background);
    EXPECT_TRUE(in.inBackground());

    out.clear();
    in.mouse(TouchPhase::Ended, {1, 1}, out); // the cancelled press has no release
    in.visibility(false, out);
    in.visibility(false, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Foreground);
}

} // namespace
} // namespace engine::web
