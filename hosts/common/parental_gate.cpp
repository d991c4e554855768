#include "hosts/common/parental_gate.h"

#include <algorithm>

namespace glimmerly {

std::string GateQuestion::text() const { return "What is " + std::to_string(a) + " + " + std::to_string(b) + "?"; }

std::array<std::string, 3> GateQuestion::labels() const
{
    return {std::to_string(answers[0]), std::to_string(answers[1]), std::to_string(answers[2])};
}

const GateQuestion& ParentalGate::ask()
{
    std::uniform_int_distribution<int> term(12, 39);
    GateQuestion q;
    q.a = term(random_);
    q.b = term(random_);
    int sum = q.a + q.b;
    // Wrong answers near the right one, so that its size does not give it away; the right one is
    // as often the smallest, the middle or the largest, so that its rank does not either.
    int rank = std::uniform_int_distribution<int>(0, 2)(random_);
    std::uniform_int_distribution<int> offset(-12, 12);
    int below = 0, x = 0, y = 0;
    do {
        x = offset(random_);
        y = offset(random_);
        below = int(x < 0) + int(y < 0);
    } while (x == 0 || y == 0 || x == y || below != rank);
    q.answers = {sum, sum + x, sum + y};
    std::shuffle(q.answers.begin(), q.answers.end(), random_);
    q.rightIndex = int(std::find(q.answers.begin(), q.answers.end(), sum) - q.answers.begin());
    current_ = q;
    return *current_;
}

bool ParentalGate::answer(int index)
{
    if (!current_) return false;
    bool right = index == current_->rightIndex;
    current_.reset();
    return right;
}

} // namespace glimmerly
