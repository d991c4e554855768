#include "hosts/common/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace glimmerly {
namespace {

TEST(ParentalGate, RefusesEveryWrongAnswer)
{
    ParentalGate gate(7);
    for (int round = 0; round < 50; ++round) {
        const GateQuestion& q = gate.ask();
        int wrong = (q.rightIndex + 1 + round % 2) % 3;
        EXPECT_FALSE(gate.answer(wrong)) << q.text();
    }
}

TEST(ParentalGate, AcceptsTheRightAnswerOnce)
{
    ParentalGate gate(11);
    const GateQuestion& q = gate.ask();
    int right = q.rightIndex;
    EXPECT_EQ(q.answers[size_t(right)], q.a + q.b);
    EXPECT_TRUE(gate.answer(right));
    // The question is used up: the same answer again opens nothing.
    EXPECT_FALSE(gate.answer(right));
}

TEST(ParentalGate, RefusesAClosedBoxAndAnAnswerWithoutQuestion)
{
    ParentalGate gate(3);
    EXPECT_FALSE(gate.answer(0));
    gate.ask();
    EXPECT_FALSE(gate.answer(-1));
    gate.ask();
    EXPECT_FALSE(gate.answer(3));
}

TEST(ParentalGate, AsksTwoDigitSumsWithThreeDistinctAnswers)
{
    ParentalGate gate(5);
    for (int round = 0; round < 200; ++round) {
        const GateQuestion& q = gate.ask();
        EXPECT_GE(q.a, 10);
        EXPECT_LE(q.a, 99);
        EXPECT_GE(q.b, 10);
        std::set<int> distinct(q.answers.begin(), q.answers.end());
        EXPECT_EQ(distinct.size(), 3u) << q.text();
        EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.a + q.b), 1);
        EXPECT_EQ(q.text(), "What is " + std::to_string(q.a) + " + " + std::to_string(q.b) + "?");
    }
}

// Neither the button nor the size of the right answer gives it away: over many questions it is
// each button and each rank (smallest, middle, largest) some of the time.
TEST(ParentalGate, RightAnswerHasNoFixedButtonOrRank)
{
    ParentalGate gate(9);
    std::set<int> buttons, ranks;
    for (int round = 0; round < 200; ++round) {
        const GateQuestion& q = gate.ask();
        buttons.insert(q.rightIndex);
        int sum = q.a + q.b;
        ranks.insert(int(std::count_if(q.answers.begin(), q.answers.end(), [&](int v) { return v < sum; })));
    }
    EXPECT_EQ(buttons, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(ranks, (std::set<int>{0, 1, 2}));
}

} // namespace
} // namespace glimmerly
