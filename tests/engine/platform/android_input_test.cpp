/*
 * Drives AndroidInput with pointer, key and visibility calls and checks the PlatformEvents it
 * appends to a list. Android reuses pointer numbers, so the events carry touch ids that start at 1
 * and go up with each new finger. An AndroidInput remembers which pointers are down and whether
 * the game is in the background, so the calls within a test build on one another; each test starts
 * with a fresh one.
 */
#include "engine/platform/android/android_input.h"

#include <gtest/gtest.h>

namespace engine::android {
namespace {

using Kind = PlatformEvent::Kind;

// The order of the touches is kept, so the comparisons below check order as well as ids.
std::vector<int> ids(const PlatformEvent& e)
{
    std::vector<int> out;
    for (const auto& t : e.touches) out.push_back(t.id);
    return out;
}

TEST(AndroidInputTest, APointerNumberReusedAfterItsFingerLiftsIsANewTouch)
{
    AndroidInput in;
    std::vector<PlatformEvent> out;
    in.pointers(TouchPhase::Began, {{0, {1, 1}}}, out);
    in.pointers(TouchPhase::Began, {{1, {2, 2}}}, out);
    in.pointers(TouchPhase::Moved, {{0, {3, 3}}, {1, {4, 4}}}, out);
    in.pointers(TouchPhase::Ended, {{0, {3, 3}}}, out);
    // Android gives the next finger the lowest free number: 0 again.
    in.pointers(TouchPhase::Began, {{0, {5, 5}}}, out);
    // Pointer 0 now stands for touch 3 and pointer 1 still for touch 2. Pointer 5 has no touch and
    // is left out of the event, which gives {3, 2} in the order of the call.
    in.pointers(TouchPhase::Moved, {{0, {6, 6}}, {1, {7, 7}}, {5, {0, 0}}}, out); // 5 never went down
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(ids(out[0]), std::vector<int>{1});
    EXPECT_EQ(ids(out[1]), std::vector<int>{2});
    EXPECT_EQ(ids(out[2]), (std::vector<int>{1, 2}));
    EXPECT_EQ(out[3].phase, TouchPhase::Ended);
    EXPECT_EQ(ids(out[3]), std::vector<int>{1});
    EXPECT_EQ(ids(out[4]), std::vector<int>{3});
    EXPECT_EQ(ids(out[5]), (std::vector<int>{3, 2}));
    EXPECT_EQ(out[5].touches[0].location.x, 6);
}

TEST(AndroidInputTest, CancelAndTheBackgroundEndEveryTouchStillDown)
{
    AndroidInput in;
    std::vector<PlatformEvent> out;
    in.pointers(TouchPhase::Began, {{0, {1, 1}}}, out);
    in.pointers(TouchPhase::Began, {{1, {2, 2}}}, out);
    // The call names no pointers, yet the event must list both touches that are down.
    in.pointers(TouchPhase::Cancelled, {}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(ids(out[2]), (std::vector<int>{1, 2}));

    // Only the list is emptied. The AndroidInput goes on counting, so the next finger is touch 3.
    out.clear();
    in.pointers(TouchPhase::Began, {{0, {1, 1}}}, out);
    in.visibility(true, out);
    in.visibility(true, out);                           // once
    in.pointers(TouchPhase::Began, {{1, {2, 2}}}, out); // nothing reaches a game in the background
    in.key(4, false, out);
    in.visibility(false, out);
    // The four events are the start of touch 3, its cancellation, Background and Foreground. The
    // touch must be cancelled before Background is sent. The second visibility(true), the new
    // finger and the key add nothing.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].phase, TouchPhase::Cancelled);
    EXPECT_EQ(ids(out[1]), std::vector<int>{3});
    EXPECT_EQ(out[2].kind, Kind::Background);
    EXPECT_EQ(out[3].kind, Kind::Foreground);
}

TEST(AndroidInputTest, ABeganForAPointerAlreadyDownEndsTheOldTouchFirst)
{
    AndroidInput in;
    std::vector<PlatformEvent> out;
    in.pointers(TouchPhase::Began, {{0, {1, 1}}}, out);
    in.pointers(TouchPhase::Began, {{0, {9, 9}}}, out); // its up was lost on the way
    // Two calls give three events, as the second call first ends touch 1 and then begins touch 2
    // for the same pointer.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].phase, TouchPhase::Ended);
    EXPECT_EQ(ids(out[1]), std::vector<int>{1});
    EXPECT_EQ(ids(out[2]), std::vector<int>{2});
}

TEST(AndroidInputTest, BackIsTheGamesBackKey)
{
    struct Row {
        int androidKey;
        KeyCode key;
    };
    // Several Android numbers may share one key: 4 and 111 both give Back, 29 and 16 both give
    // Letter.
    for (Row r : {Row{4, KeyCode::Back}, Row{111, KeyCode::Back}, Row{82, KeyCode::Menu}, Row{66, KeyCode::Enter},
                  Row{29, KeyCode::Letter}, Row{16, KeyCode::Letter}, Row{24, KeyCode::Other}})
        EXPECT_EQ(AndroidInput::keyCode(r.androidKey), r.key) << r.androidKey;
    AndroidInput in;
    std::vector<PlatformEvent> out;
    in.key(4, true, out);
    in.key(4, false, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].kind, Kind::Key);
    EXPECT_EQ(out[1].key, KeyCode::Back);
    EXPECT_FALSE(out[1].pressed);
}

} // namespace
} // namespace engine::android
