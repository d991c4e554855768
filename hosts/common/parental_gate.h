#pragma once

#include <array>
#include <optional>
#include <random>
#include <string>

namespace glimmerly {

// A question only a grown-up answers quickly: the sum of two two-digit numbers, with three
// answers to choose from, one right.
struct GateQuestion {
    int a = 0, b = 0;
    std::array<int, 3> answers{};
    int rightIndex = 0;

    // "What is 23 + 18?"
    std::string text() const;
    // The answers as button labels, in order.
    std::array<std::string, 3> labels() const;
};

// Asks before the game leaves for the browser or shares a photo. Each question takes one answer.
class ParentalGate {
public:
    explicit ParentalGate(unsigned seed) : random_(seed) {}

    // A new question, replacing any unanswered one.
    const GateQuestion& ask();
    // True only for the right answer to the question asked; any answer uses the question up, and
    // an index outside 0..2 (the box was closed) is wrong.
    bool answer(int index);

private:
    std::mt19937 random_;
    std::optional<GateQuestion> current_;
};

} // namespace glimmerly
